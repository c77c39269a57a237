/*
 * Pins an object onto a linked one; a null link leaves it in place.
 */
#include "core/FollowOtherObject.h"

namespace teko {

void FollowOtherObject::update() {
  if (engine::GameObject* other = followedOtherObject.get()) {
    engine::Vec3 p = other->position();
    gameObject().setPosition({p.x, p.y, 0});
  }
}

}  // namespace teko
