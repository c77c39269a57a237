/*
 * Counts the water triggers the object overlaps and destroys the object when that count falls back
 * to zero.
 */
#include "objects/DisableObjectWhenLeaveWater.h"

#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"

namespace teko {

void DisableObjectWhenLeaveWater::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().compareTag(Tags::Water)) ++contactsCount;
}

void DisableObjectWhenLeaveWater::onTriggerExit(engine::Collider2D& other) {
  // An exit with no counted enter is ignored, so the count never goes negative.
  if (!other.gameObject().compareTag(Tags::Water) || contactsCount <= 0) return;
  if (--contactsCount == 0) scene().destroy(gameObject());
}

}  // namespace teko
