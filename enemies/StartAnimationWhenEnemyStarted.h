#pragma once
// Plays an animator state (`animationName`) the first frame an enemy wakes: a boss scene's
// decoration that comes alive with the fight.
#include <string>

#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class Animator;
}

namespace teko {

class EnemyControllerBase;

class StartAnimationWhenEnemyStarted : public engine::Component, public LevelConfigurable {
 public:
  engine::Animator* animator = nullptr;
  std::string animationName;
  bool started = false;
  SceneLink<EnemyControllerBase> enemyControllerBase;  // "enemy" in the map, or its own

  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void update() override;
};

}  // namespace teko
