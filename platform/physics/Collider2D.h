#pragma once
// Base of all collider components. A collider belongs to the nearest Rigidbody2D on its object or
// an ancestor (one compound body); without one it is static and moves with its object's
// transform. Contacts are reported to the components of the collider's own object (see
// GameObject::sendTrigger / sendCollision). Enable or disable a collider with
// Component::setEnabled; a collider that stops touching something by being disabled, destroyed or
// retyped reports its exits.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Layers.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One piece of collision geometry in the collider's object's local space (offset applied).
struct ColliderShape {
  enum class Kind {
    Polygon,  // convex, up to 8 points
    Loop,     // closed chain, solid on the left of its edges (counter-clockwise outline)
    Edge,     // two points, collides on both sides
  };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;
  float radius = 0;     // rounding of a polygon's corners, within its points
  bool oneWay = false;  // solid only for things coming from above (the local +y side)
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // A trigger with no use for some contacts makes none with them (neither side hears of them):
  // the solid colliders of static bodies whose object has the tag `staticSolids` (plain
  // terrain), and the triggers whose object has the tag `triggers` (others of its kind). An
  // empty tag leaves nothing out; a collider that is not a trigger ignores both.
  void skipContacts(std::string staticSolids, std::string triggers);
  const std::string& skippedStaticSolidsTag() const { return skipStaticSolids_; }
  const std::string& skippedTriggersTag() const { return skipTriggers_; }

  // Axis-aligned bounds in world units of the collider as it is now.
  Rect bounds() const;
  // The body this collider belongs to; null for a static collider without a body.
  Rigidbody2D* attachedRigidbody() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // Whether the physics reports the two as touching after the last step.
  bool isTouching(const Collider2D& other) const;

  // The collision geometry in local space, offset included.
  virtual void shapes(std::vector<ColliderShape>& out) const = 0;
  // A collider that is one four-cornered polygon gives its corners and rounding here, so that
  // its bounds are found without building its shapes.
  virtual bool corners(Vec2 (&out)[4], float& radius) const {
    (void)out;
    (void)radius;
    return false;
  }

  void onEnable() override;
  void onDisable() override;

 protected:
  // Subclasses call this when their geometry changes.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // the world it is registered with, while active
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.f;
  std::string skipStaticSolids_;
  std::string skipTriggers_;
};

}  // namespace engine
