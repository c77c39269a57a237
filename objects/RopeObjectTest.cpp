/*
 * Pushes the object's own rigid body with a planar force; without a Rigidbody2D the call does
 * nothing.
 */
#include "objects/RopeObjectTest.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

void RopeObjectTest::AddForce(float x, float y, float /*z*/) {
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->addRelativeForce({x, y});
}

}  // namespace teko
