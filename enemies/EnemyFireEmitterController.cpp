/*
 * Alternates two steps for as long as the component runs: grow() scales the object up and
 * schedules shrink(), whose finished tween schedules grow() again. update() starts this chain
 * once, when the enemy controller has started, and cycling_ keeps it from starting twice. The
 * steps are scheduled by name, so awake() has to define "Grow" and "Shrink" first.
 */
#include "enemies/EnemyFireEmitterController.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/physics/Collider2D.h"

namespace teko {

namespace {
void setColliders(engine::GameObject& o, bool on) {
  for (auto* c : o.getComponents<engine::Collider2D>()) c->setEnabled(on);
}
}  // namespace

void EnemyFireEmitterController::awake() {
  defineOperation("Grow", [this] { grow(); });
  defineOperation("Shrink", [this] { shrink(); });
}

void EnemyFireEmitterController::start() {
  base_ = getComponent<EnemyControllerBase>();
  gameObject().setLocalScale({0, 0, 1});
  setColliders(gameObject(), false);
  pauseTime = engine::random().range(kPauseMin, kPauseMax);
  activeTime = engine::random().range(kActiveMin, kActiveMax);
}

void EnemyFireEmitterController::update() {
  if (cycling_ || !base_ || !base_->started) return;
  cycling_ = true;
  grow();
}

void EnemyFireEmitterController::grow() {
  burning_ = true;
  // On before the tween starts and off only after shrink() has finished, so the jet also hurts
  // while its size changes.
  setColliders(gameObject(), true);
  scene().tweens().scaleTo(gameObject(), {1, 1, 1}, animationTime).onComplete([this] {
    invoke("Shrink", activeTime);
  });
}

void EnemyFireEmitterController::shrink() {
  scene().tweens().scaleTo(gameObject(), {0, 0, 1}, animationTime).onComplete([this] {
    burning_ = false;
    setColliders(gameObject(), false);
    invoke("Grow", pauseTime);
  });
}

}  // namespace teko
