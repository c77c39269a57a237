#pragma once
// A physics body on an object. Dynamic bodies are moved by the simulation and write their pose
// back into the object after each step (setting the object's position teleports them). Kinematic
// bodies move by their velocity, or follow their object's transform when it is set (a tween, a
// script): the velocity is then derived from the change of pose, so that friction carries what
// stands on them. Static bodies move only when their transform is set. Colliders on the object and
// on children without a body of their own make up the body's shape.
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class PhysicsWorld;
class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode {
  Force,    // applied over the next step: mass * units / s^2
  Impulse,  // an instant change of momentum: mass * units / s
};
enum class CollisionDetection { Discrete, Continuous };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(BodyType type) : type_(type) {}
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  // Keeps colliders and the contacts that still hold: only pairs that stop touching report exits.
  void setBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  // true: kinematic; false: dynamic.
  void setIsKinematic(bool kinematic);
  bool isDynamic() const { return type_ == BodyType::Dynamic; }
  bool isStatic() const { return type_ == BodyType::Static; }
  // A body that is not simulated takes no part in the physics at all (nor do its colliders).
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Linear drag: each step v <- v / (1 + dt * drag).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Mass of a dynamic body, independent of its colliders' sizes (1 unless set).
  float mass() const { return mass_; }
  void setMass(float mass);

  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  // A frozen axis keeps its position through the simulation; setting the transform still moves it.
  bool freezePositionX() const { return freezeX_; }
  void setFreezePositionX(bool freeze);
  bool freezePositionY() const { return freezeY_; }
  void setFreezePositionY(bool freeze);
  // All three at once: freezeRotation only is `setConstraints(false, false, true)`.
  void setConstraints(bool freezeX, bool freezeY, bool freezeRotation);

  // Walking motion: a dynamic body that the engine moves itself, not Box2D's solver, as an
  // upright box (no turning) with gravity, drag, forces and impulses, stopped by the solid
  // colliders of static and kinematic bodies on the terrain layers ("Default", "Default2") that
  // it may collide with: walls, ceilings, one-way surfaces, and the floor under its middle (it
  // walks up and down slopes at its speed along x; lifts carry it up). It does not push or get
  // pushed by other dynamic bodies, and it reports no collisions with what it walks on
  // (triggers and collisions with dynamic bodies are reported as usual). Much cheaper than a
  // simulated body for crowds of walkers (docs/physics.md).
  bool walkingMotion() const { return walking_; }
  void setWalkingMotion(bool walking);
  // Moved by the walking motion now: a dynamic body with walking motion, in a world.
  bool walksNow() const;
  // A walking body after its last step: the floor under the left or the right end of its bottom,
  // if one is at most a tile below it (its normal, and how far below the bottom it is); what a
  // ray straight down from that end would meet first among the solids it walks on, and whose it is,
  // without the cost of the ray.
  struct Floor {
    Vec2 normal;
    float depth = 0;
    Collider2D* collider = nullptr;  // what the floor belongs to
  };
  std::optional<Floor> floorUnder(bool rightEnd) const {
    return rightEnd ? floorRight_ : floorLeft_;
  }
  // A walking body: the first floor straight down from a point near it (within a tile of its
  // bottom), among the solids it walks on; what a ray down would meet, without the ray.
  std::optional<Floor> floorBelow(Vec2 from, float maxDepth) const;
  // Whether triggers on the terrain layers (traps, ladders...) lie around a walking body: a ray
  // looking for them cannot be left to floorUnder.
  bool terrainTriggersAround() const { return triggersAround_; }

  CollisionDetection collisionDetection() const { return detection_; }
  void setCollisionDetection(CollisionDetection mode);
  // A body at rest may sleep (it is woken by anything that touches or changes it).
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool allowed);
  bool isAwake() const;
  void wakeUp();

  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // A force in the body's own axes (turned with its rotation).
  void addRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void addImpulse(Vec2 impulse) { addForce(impulse, ForceMode::Impulse); }
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  // World pose of the body (its object's position and rotation).
  Vec2 position() const;
  void setPosition(Vec2 world);
  float rotation() const;  // degrees
  void setRotation(float degrees);
  // Kinematic bodies: move to this world position over the next step (through what lies between).
  void movePosition(Vec2 world);
  Vec2 worldCenterOfMass() const;
  Vec2 pointVelocity(Vec2 worldPoint) const;
  std::vector<Collider2D*> attachedColliders() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class WalkingMotion;
  PhysicsWorld* world_ = nullptr;  // while registered
  BodyType type_ = BodyType::Dynamic;
  bool simulated_ = true;
  Vec2 velocity_;              // kept while not registered
  float angularVelocity_ = 0;  // degrees per second, while not registered
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  bool freezeRotation_ = false;
  bool freezeX_ = false;
  bool freezeY_ = false;
  bool sleepingAllowed_ = true;
  bool walking_ = false;
  Vec2 force_;  // a walking body's forces for its next step
  std::optional<Floor> floorLeft_, floorRight_;
  bool triggersAround_ = true;
  CollisionDetection detection_ = CollisionDetection::Discrete;
};

}  // namespace engine
