#pragma once
// A ghost: once on screen it sinks towards the hero (0.32 units a frame), facing it; when it is
// below the hero's height + 1.5 and the hero is not falling it stops, and 0.5 s later dashes
// 200 units across the level towards the hero's side over 12 s, and is gone.
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyGhost : public engine::Component {
 public:
  static constexpr float kSinkPerFrame = 0.32f;
  static constexpr float kAboveHero = 1.5f;
  static constexpr float kAttackDelay = 0.5f;
  static constexpr float kDash = 200;
  static constexpr float kDashTime = 12;
  static constexpr float kSoundWidths = 0.55f;

  bool startedAttack = false;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void awake() override;
  void start() override;
  void update() override;
  void DisableEnemy();

 private:
  void attack();
  void faceHero();
};

}  // namespace teko
