/*
 * Turns a bonus type into a template name and a score, and puts the chosen item into the scene. A
 * block reads its names with readFromLevel, asks templateFor for the one it needs and passes it to
 * releaseItem, or to releaseBalloon for the balloon. Both report the new object to the scene's
 * CheckpointRestore, so a revive can remove it before the block is filled again.
 */
#include "objects/BonusItems.h"

#include "core/level/LevelObjectData.h"
#include "objects/BalloonBonusBlock.h"
#include "objects/CheckpointRestore.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
using BT = Enums::BonusType;
constexpr float kBalloonStartAbove = 14.f;
}  // namespace

// The result refers to a member of this object, so it must not outlive it. Shield gives the star,
// Potion the mushroom and Bullet the flower.
const std::string& BonusItems::templateFor(BT type) const {
  switch (type) {
    case BT::Coin:
      return coin;
    case BT::Diamond:
      return diamond;
    case BT::Shield:
      return star;
    case BT::Potion:
      return mushroom;
    case BT::Baloon:
      return baloon;
    case BT::Magnet:
      return magnet;
    case BT::Dynamite:
      return dynamite;
    case BT::Weight:
      return weight;
    case BT::Time:
      return time;
    case BT::Bullet:
      return flower;
  }
  // Reached only by a value outside the enum, which is treated as a coin.
  return coin;
}

// A name the map doesn't give keeps its present value, so one item can be replaced alone.
void BonusItems::readFromLevel(const LevelObjectData& data) {
  for (auto [name, field] : {std::pair{"coin", &coin},
                             {"diamond", &diamond},
                             {"star", &star},
                             {"mushroom", &mushroom},
                             {"flower", &flower},
                             {"baloon", &baloon},
                             {"magnet", &magnet},
                             {"dynamite", &dynamite},
                             {"weight", &weight},
                             {"time", &time}})
    *field = data.getString(name, *field);
}

int bonusBlockScore(BT type) {
  switch (type) {
    case BT::Coin:
      return 50;
    case BT::Diamond:
      return 350;
    case BT::Shield:
      return 250;
    case BT::Baloon:
    case BT::Time:
      return 0;
    case BT::Potion:
    case BT::Magnet:
    case BT::Dynamite:
    case BT::Weight:
    case BT::Bullet:
      return 100;
  }
  return 0;
}

// Only the coin differs: 500 here against 50 in a bonus block, worth ten coins of 50.
int destroyBlockScore(BT type) { return type == BT::Coin ? 500 : bonusBlockScore(type); }

engine::GameObject* releaseItem(engine::Scene& scene, const std::string& templateName,
                                engine::Vec3 at, int blockOrder) {
  engine::GameObject* item = scene.instantiate(templateName, {at.x, at.y, 0});
  if (!item) return nullptr;
  if (auto* r = item->getComponentInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = blockOrder - 1;
  checkpointRestore(scene).released(*item);
  return item;
}

engine::GameObject* releaseBalloon(engine::Scene& scene, const std::string& templateName,
                                   engine::Vec3 block, const engine::Vec2* fallPosition) {
  // For a block at y 3 the balloon is made at y 17, and startDescent is given the 3.
  engine::GameObject* item =
      scene.instantiate(templateName, {block.x, block.y + kBalloonStartAbove, 0});
  if (!item) return nullptr;
  checkpointRestore(scene).released(*item);
  if (auto* b = item->getComponent<BalloonBonusBlock>()) {
    b->startDescent(block.y);
    if (fallPosition) b->setRideEnd(*fallPosition);
  }
  return item;
}

}  // namespace teko
