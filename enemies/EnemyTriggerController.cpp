#include "enemies/EnemyTriggerController.h"

#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

namespace {
constexpr std::string_view kSensorTag = "EnemyTrigger";
}  // namespace

// The sensor hears nothing of plain terrain (the body stands on it and the rays find its edges)
// nor of other enemies' sensors (enemies meet through each other's bodies): a crowd's sensors
// would otherwise make a contact with every tile and every neighbour's sensor, every step.
void EnemyTriggerController::awake() {
  if (auto* box = getComponent<engine::BoxCollider2D>())
    box->skipContacts(std::string(Tags::Physics), std::string(kSensorTag));
}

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
