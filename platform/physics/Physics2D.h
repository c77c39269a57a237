#pragma once
// Queries and project settings of the 2D physics. The queries run against the physics world of
// the active scene (Engine::get().scene()); PhysicsWorld has the same queries for any scene.
// Queries see colliders as of the last physics step plus whatever physics components were added,
// removed or changed since; they skip triggers unless `queriesHitTriggers` is set. A ray that
// starts inside a collider does not hit that collider.
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Layers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, null for a static collider
  Vec2 point;
  Vec2 normal;  // of the surface hit, pointing back towards the ray's origin side
  float distance = 0;
  float fraction = 0;  // distance / ray length
};

// Gravity, solver iterations and query options shared by every scene's world; read at each step.
struct PhysicsSettings {
  static constexpr float kGravity = 30.f;  // units / s^2; a tile is 2 units (docs/physics.md)
  Vec2 gravity{0.f, -kGravity};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = false;
  bool allowSleeping = true;
};

class Physics2D {
 public:
  static PhysicsSettings& settings();
  static Vec2 gravity() { return settings().gravity; }
  static void setGravity(Vec2 gravity) { settings().gravity = gravity; }

  // The nearest hit along `direction` (need not be unit length) within `distance`.
  static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance = 1e5f,
                                             LayerMask mask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = 1e5f,
                                              LayerMask mask = kDefaultRaycastLayers);
  static Collider2D* overlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  // Colliders overlapping a box (centre, full size, rotation in degrees).
  static std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle = 0,
                                             LayerMask mask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                                LayerMask mask = kDefaultRaycastLayers);

  // Makes two colliders pass through each other (or not). Existing contacts between them end
  // (with exits) at the next step. The pair is forgotten when either collider is destroyed.
  static void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine
