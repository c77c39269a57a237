#pragma once
// What the bonus-carrying blocks release: the item template for each BonusType (the map may name
// others: properties coin, diamond, star, mushroom, flower, baloon, magnet, dynamite, weight,
// time), the value each adds to the level's attainable score, and the release itself.
#include <string>

#include "core/Enums.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace teko {

class LevelObjectData;

struct BonusItems {
  std::string coin = "Coin_Bonus_Block";
  std::string diamond = "Diamond_Bonus_Block";
  std::string star = "Star_Bonus_Block";
  std::string mushroom = "MushroomBonus";
  std::string flower = "Flower_Bonus_Block";
  std::string baloon = "Baloon_Bonus_Block";
  std::string magnet = "Magnet_Bonus_Block";
  std::string dynamite = "Dynamite_Bonus_Block";
  std::string weight = "Weight_Bonus_Block";
  std::string time = "Time_Bonus_Block";

  const std::string& templateFor(Enums::BonusType type) const;
  void readFromLevel(const LevelObjectData& data);
};

// Added to the attainable score by a bonus or hidden block, and by a breakable block with a bonus
// (whose coin is worth more: it gives a coin for each hit for three seconds).
int bonusBlockScore(Enums::BonusType type);
int destroyBlockScore(Enums::BonusType type);

// Makes the item at `at` just behind the block (sorting order blockOrder - 1), so that it rises
// out of it, and puts it on the revive's list of things to take back. nullptr without template.
engine::GameObject* releaseItem(engine::Scene& scene, const std::string& templateName,
                                engine::Vec3 at, int blockOrder);

// The balloon does not come out of the block: it floats down from 14 above it and hovers 7 above
// it. fallPosition: where its ride ends, when the block says so.
engine::GameObject* releaseBalloon(engine::Scene& scene, const std::string& templateName,
                                   engine::Vec3 block, const engine::Vec2* fallPosition);

}  // namespace teko
