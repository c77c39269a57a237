/*
 * Forwards static queries to the physics world of the active scene, and collision-ignore calls to
 * the world of the first collider's scene.
 */
#include "platform/physics/Physics2D.h"

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on every call, so queries follow a change of active scene.
PhysicsWorld& activeWorld() { return Engine::get().scene().extension<PhysicsWorld>(); }
}  // namespace

PhysicsSettings& Physics2D::settings() {
  static PhysicsSettings s;
  return s;
}

// The direction is normalized first: (3, 4) with distance 10 ends at origin + (6, 8). A zero
// direction or non-positive distance gives no hit.
std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask mask) {
  return activeWorld().raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) {
  return activeWorld().raycastAll(origin, direction, distance, mask);
}

// When several colliders contain the point, the one with the lowest serial in that world is
// returned.
Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
  return activeWorld().overlapPoint(point, mask);
}

std::vector<Collider2D*> Physics2D::overlapBox(Vec2 center, Vec2 size, float angle,
                                               LayerMask mask) {
  return activeWorld().overlapBox(center, size, angle, mask);
}

std::vector<Collider2D*> Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
  return activeWorld().overlapCircle(center, radius, mask);
}

// The pair is stored only in the world of a's scene, so both colliders must share a scene.
void Physics2D::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  a.scene().extension<PhysicsWorld>().ignoreCollision(a, b, ignore);
}

bool Physics2D::getIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  return a.scene().extension<PhysicsWorld>().isIgnored(a, b);
}

}  // namespace engine
