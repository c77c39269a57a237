#pragma once
// A platform that falls 0.05 s after the hero steps onto it (its body turns dynamic); with
// `stopWhenPlayerLeave` it stops where it is 0.05 s after the hero steps off. Once it has fallen
// out of the camera's view it is switched off, and every revive at a checkpoint puts it back at
// its start, still and switched on (it registers in GameManager::gravityPlatforms).
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class Platform_Gravity : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kReactDelay = 0.05f;

  bool stopWhenPlayerLeave = false;
  bool falled = false;
  engine::Vec2 initPos;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void configureFromLevel(const LevelObjectData& data) override;

  void reinstantiatePosition();
};

}  // namespace teko
