#pragma once
// A fish that waits in the water and leaps at the hero up to a marker (`moveToObject`) when the
// hero comes within 4 units horizontally and stands no lower than 1 unit under it; it sinks back
// after `delayGoDown` seconds and may leap again 2 s after it is back. The two speeds are seconds
// per unit of the leap's height.
#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyFlyingFish : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kReach = 4;
  static constexpr float kBelowHero = 1;
  static constexpr float kRestTime = 2;
  static constexpr float kDefaultLeap = 6;  // without a marker

  float delayGoDown = 3;
  float moveSpeedUp = 2;
  float moveSpeedDown = 1;
  ObjectLink moveToObject;
  float initY = 0, moveTo = 0;
  bool canAttack = true;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;
  void update() override;
  void reset();
  void enableAttack() { canAttack = true; }

 private:
  void leap();
};

}  // namespace teko
