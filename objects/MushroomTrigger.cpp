/*
 * Fits the child's box to the mushroom's own, then passes contacts up to MushroomBonus, which
 * decides what each one means.
 */
#include "objects/MushroomTrigger.h"

#include "objects/MushroomBonus.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"

namespace teko {

void MushroomTrigger::awake() {
  if (!parent) parent = getComponentInParent<MushroomBonus>();
  auto* own = getComponent<engine::BoxCollider2D>();
  auto* theirs = parent ? parent->getComponent<engine::BoxCollider2D>() : nullptr;
  if (own && theirs) {
    own->setSize({theirs->size().x, theirs->size().y * kHeightShare});
    own->setOffset(theirs->offset());
  }
}

void MushroomTrigger::onTriggerEnter(engine::Collider2D& other) {
  if (parent) parent->TriggerEnter2D(other);
}

// The mushroom may be going already and taking this child along, so it is destroyed from here only
// if that has not begun.
void MushroomTrigger::onDestroy() {
  if (parent && !parent->gameObject().isDestroyed()) scene().destroy(parent->gameObject());
}

}  // namespace teko
