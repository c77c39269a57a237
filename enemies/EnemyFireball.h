#pragma once
// A fireball that jumps out of lava up to a marker (`moveToObject`) at 20 units a second, falls
// back upside down, and waits `delay` seconds between jumps (a random first wait up to 1 s).
#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyFireball : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kSpeed = 20;
  static constexpr float kDefaultJump = 8;  // without a marker

  float delay = 2;
  ObjectLink moveToObject;
  float initY = 0, moveTo = 0, delayInit = 0, moveTime = 0;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void update() override;

 private:
  void moveUp();
  void moveDown();
};

}  // namespace teko
