/*
 * Counts the water triggers its object overlaps and acts only on the first entry and the last
 * exit, so passing from one surface segment to the next changes nothing. The sprite's own order,
 * recorded in awake(), is the base for both the order in water and the one restored on leaving.
 */
#include "objects/WaterChangeSortingOrderController.h"

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

// Negative orders keep their relative order: with offset 0, -2 becomes -9 and -1 becomes -8, while
// zero and all positive orders become -7.
int WaterChangeSortingOrderController::orderInWater(int order, int offset) {
  return order < 0 ? offset + order - kBehindWater : offset - kBehindWater;
}

void WaterChangeSortingOrderController::awake() {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (spriteRenderer) initOrder = spriteRenderer->sortingOrder;
  if (!getComponent<engine::BoxCollider2D>())
    gameObject().addComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}, engine::Vec2{}, true);
  if (!rigid) rigid = getComponent<engine::Rigidbody2D>();
}

void WaterChangeSortingOrderController::setDefaultSortingOrder() {
  if (spriteRenderer) spriteRenderer->sortingOrder = initOrder;
}

void WaterChangeSortingOrderController::onTriggerEnter(engine::Collider2D& other) {
  if (!enabledScript || !other.gameObject().compareTag(Tags::Water)) return;
  if (waterTouchCount++ != 0) return;
  if (spriteRenderer) spriteRenderer->sortingOrder = orderInWater(initOrder, sortingOrderOffset);
  if (rigid && reduceVelocityInWater) {
    engine::Vec2 v = rigid->velocity();
    rigid->setVelocity({v.x, v.y * kEntryBrake});
    rigid->setGravityScale(kWaterGravityScale);
  }
}

void WaterChangeSortingOrderController::onTriggerExit(engine::Collider2D& other) {
  if (!enabledScript || IgnoreTriggerExit || !other.gameObject().compareTag(Tags::Water)) return;
  // An exit can come without a counted entry, for instance after reset() in the water. A count
  // below zero would make the next entry miss the test for the first one.
  if (waterTouchCount <= 0) return;
  if (--waterTouchCount != 0) return;
  setDefaultSortingOrder();
  if (rigid) rigid->setGravityScale(1);
}

}  // namespace teko
