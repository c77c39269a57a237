#include "enemies/EnemyTriggerController.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void EnemyTriggerController::start() {
  if (!enemy) enemy = gameObject().parent();
  collider = getComponent<engine::BoxCollider2D>();
  if (!enemy) return;
  controller_ = enemy->getComponent<EnemyControllerBase>();
  auto* box = enemy->getComponent<engine::BoxCollider2D>();
  if (box && collider) {
    const engine::Vec3 s = gameObject().localScale();
    collider->setSize({box->size().x + kMargin / s.x, box->size().y + kMargin / s.y});
    collider->setOffset(box->offset());
    collider->setIsTrigger(true);
  }
}

void EnemyTriggerController::onTriggerEnter(engine::Collider2D& other) {
  if (!controller_) return;
  controller_->TriggerEnter2D(other);
  controller_->TriggerStay2D(other);
}

void EnemyTriggerController::onTriggerStay(engine::Collider2D& other) {
  if (controller_) controller_->TriggerStay2D(other);
}

void EnemyTriggerController::onTriggerExit(engine::Collider2D& other) {
  if (controller_) controller_->TriggerExit2D(other);
}

}  // namespace teko
