#pragma once
// The physics of one scene: `scene.extension<PhysicsWorld>()`. Each physics step (after every
// fixedUpdate, from afterFixedUpdate) it takes up changed transforms of static and kinematic
// bodies and colliders, simulates one fixed step, writes the poses of dynamic bodies back into
// their objects and then delivers the contacts gathered during the step: enter, stay (every step
// while a pair touches) and exit, triggers and collisions, to the components of each collider's
// own object. Callbacks may create, destroy, enable, disable or retype anything.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

class PhysicsWorld : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return scene_; }
  int order() const override { return -100; }  // before the other per-scene facilities
  void afterFixedUpdate(float dt) override { step(dt); }
  void onComponentDestroyed(Component& component) override;

  // One physics step of dt seconds: sync, simulate, write back, deliver contacts.
  void step(float dt);
  // Takes up every transform change now (done at the start of each step anyway).
  void syncTransforms();

  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask mask = kDefaultRaycastLayers);
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                       LayerMask mask = kDefaultRaycastLayers);
  Collider2D* overlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle = 0,
                                      LayerMask mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                         LayerMask mask = kDefaultRaycastLayers);
  void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  bool isIgnored(const Collider2D& a, const Collider2D& b) const;

  // Counts, for tests and the benchmark.
  size_t bodyCount() const;
  size_t touchingPairCount() const;

  // Called by the physics components (not by game code).
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void colliderChanged(Collider2D& c);
  void filterChanged(Collider2D& c);  // what it may touch changed: its contacts are asked again
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void bodyChanged(Rigidbody2D& b);
  void addJoint(HingeJoint2D& j);
  void removeJoint(HingeJoint2D& j);
  void jointChanged(HingeJoint2D& j);
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
