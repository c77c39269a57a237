/*
 * Switches an electric beam on and off by two operations that schedule each other, SwitchOff and
 * SwitchOn. Nothing is scheduled until the enemy controller on the same object has started; the
 * beam is live until then. The box collider's enabled state is the single record of whether the
 * beam is live.
 */
#include "enemies/EnemyElectricObstacle.h"

#include <algorithm>

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyElectricObstacle::awake() {
  defineOperation("SwitchOff", [this] { switchOff(); });
  defineOperation("SwitchOn", [this] { switchOn(); });
}

void EnemyElectricObstacle::configureFromLevel(const LevelObjectData& data) {
  if (data.size.x > 0) setLength(data.size.x);
}

void EnemyElectricObstacle::setLength(float width) {
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->size = {width, kBeamHeight};
  if (auto* box = getComponent<engine::BoxCollider2D>())
    box->setSize({std::max(width - 1, 0.1f), box->size().y});
  if (engine::GameObject* b = gameObject().findChild("Begin"))
    b->setLocalPosition({-width / 2, 0, 0});
  if (engine::GameObject* e = gameObject().findChild("End")) e->setLocalPosition({width / 2, 0, 0});
}

void EnemyElectricObstacle::start() {
  base_ = getComponent<EnemyControllerBase>();
  box_ = getComponent<engine::BoxCollider2D>();
  if (base_) animationSpeed = base_->animationSpeed;
  // The upper bound is excluded, hence the + 1 that lets 4 be drawn.
  activeDuration = float(engine::random().range(kShortestSeconds, kLongestSeconds + 1));
  inactiveDuration = float(engine::random().range(kShortestSeconds, kLongestSeconds + 1));
}

void EnemyElectricObstacle::update() {
  // `cycling_` lets a single chain of switches start, not one per frame.
  if (cycling_ || !base_ || !base_->started) return;
  cycling_ = true;
  invoke("SwitchOff", activeDuration);
}

bool EnemyElectricObstacle::live() const { return box_ && box_->enabled(); }

void EnemyElectricObstacle::switchOff() {
  if (base_) base_->animationSpeed = 0;
  if (auto* r = getComponent<engine::SpriteRenderer>(); r && idleSprite) r->setSprite(idleSprite);
  if (box_) box_->setEnabled(false);
  invoke("SwitchOn", inactiveDuration);
}

void EnemyElectricObstacle::switchOn() {
  if (box_) box_->setEnabled(true);
  if (base_) {
    // The speed saved in start() goes back first, then WalkAnimation() sets the stopped frames
    // going again.
    base_->animationSpeed = animationSpeed;
    base_->WalkAnimation();
  }
  invoke("SwitchOff", activeDuration);
}

}  // namespace teko
