#pragma once
// A bird. With a target object it flies straight between its start and the target at `speed`,
// turning at each end; without one its enemy walks it (in the air) and it turns back when it
// strays `changeDirectionAfterDistance` left of its start or right of it.
#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class EnemyControllerBase;

class EnemyBird : public engine::Component, public LevelConfigurable {
 public:
  ObjectLink moveToObject;
  float changeDirectionAfterDistance = 5;
  float speed = 3;
  bool flipXToDirection = true;
  float initX = 0;
  engine::Vec2 moveToPos1, moveToPos2, targetPosition;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  bool flying_ = false;  // between the two points (it has a target)
};

}  // namespace teko
