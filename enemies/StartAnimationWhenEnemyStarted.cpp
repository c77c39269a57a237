/*
 * Takes an enemy controller from the map's link or, failing that, from its own object, and polls
 * it until it reports started, then plays the state once.
 */
#include "enemies/StartAnimationWhenEnemyStarted.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"

namespace teko {

void StartAnimationWhenEnemyStarted::configureFromLevel(const LevelObjectData& data) {
  animationName = data.getString("animationName", animationName);
  if (engine::GameObject* e = data.link("enemy"))
    enemyControllerBase = e->getComponent<EnemyControllerBase>();
}

void StartAnimationWhenEnemyStarted::start() {
  animator = getComponentInChildren<engine::Animator>();
  if (!enemyControllerBase.get()) enemyControllerBase = getComponent<EnemyControllerBase>();
}

void StartAnimationWhenEnemyStarted::update() {
  if (started) return;
  EnemyControllerBase* e = enemyControllerBase.get();
  if (!e || !e->started) return;
  // Set even when the animator or the name is missing, so the start is not tried again.
  started = true;
  if (animator && !animationName.empty()) animator->play(animationName);
}

}  // namespace teko
