#pragma once
// A spinning chain or mace: once its enemy controller has woken, it turns about its own origin
// by `rotateAngle` degrees a second in `direction` (clockwise for +1). Unless `StaticSpeed`, the
// direction and a speed of 50 to 79 degrees a second are drawn at random when it starts, so that
// neighbouring chains do not swing in step.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyChain : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kRandomBase = 50;
  static constexpr int kRandomSpread = 30;

  float rotateAngle = 1;  // degrees a second
  bool StaticSpeed = false;
  int direction = 1;

  void start() override;
  void update() override;
  void configureFromLevel(const LevelObjectData& data) override;

 private:
  EnemyControllerBase* base_ = nullptr;
};

}  // namespace teko
