#pragma once
// What a collision callback receives. It describes the contact from the receiving side: `own` is
// the receiver's collider, `other` the collider it touches, and normals point from `other`
// towards `own` (a box resting on the ground gets a normal of (0, 1)).
#include <vector>

#include "platform/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;               // world
  Vec2 normal;              // from `other` towards `own`
  float separation = 0;     // negative while overlapping
  float normalImpulse = 0;  // of the last step
};

struct Collision2D {
  Collider2D* other = nullptr;            // never null in a callback
  Collider2D* own = nullptr;              // never null in a callback
  Rigidbody2D* otherRigidbody = nullptr;  // the other collider's body, null for a static one
  std::vector<ContactPoint2D> contacts;   // empty on exit
  Vec2 normal;                            // of the first contact point; zero on exit
  Vec2 relativeVelocity;                  // other's velocity minus own, at the time of the event

  GameObject& gameObject() const;  // the other collider's object
};

}  // namespace engine
