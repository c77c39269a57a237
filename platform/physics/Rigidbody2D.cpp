/*
 * Keeps a body's settings in fields and hands changes on to the Box2D body that the physics world
 * holds while this one is registered. The state lives in one of three places: in the fields when
 * there is no Box2D body, in Box2D when there is one, and in velocity_ and force_ while walksNow()
 * is true. That is why most methods test walksNow() first, then ask bodyOf(), then fall back on
 * the fields. Setters that call bodyChanged write their field first. The pose is not kept here at
 * all but read from and written to the game object.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/WalkingMotion.h"

namespace engine {
namespace {

// A velocity or force that is not a number would spread through the whole simulation.
bool usable(Vec2 v, const Rigidbody2D& rb, const char* what) {
  // One bad component rejects the whole vector, so callers leave their state untouched.
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  log::warn("physics: ", what, " of '", rb.gameObject().name(), "' is not a number; ignored");
  return false;
}

// Null without a world or without a record in it, so callers must test the result before use.
b2Body* bodyOf(const Rigidbody2D& rb, PhysicsWorld* world) {
  if (!world) return nullptr;
  BodyRec* br = world->impl().find(rb);
  return br ? br->body : nullptr;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->impl().forgetBody(*this);
}

void Rigidbody2D::onEnable() { scene().extension<PhysicsWorld>().addBody(*this); }

void Rigidbody2D::onDisable() {
  if (world_) {
    // Both values are read before removeBody, while the getters can still reach the Box2D body. A
    // walking body stores an angular velocity of 0.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    world_->removeBody(*this);
  }
}

void Rigidbody2D::setBodyType(BodyType type) {
  if (type_ == type) return;
  // Must come before type_ changes. A kinematic body with walking_ set still has its speed in
  // Box2D, and velocity_ is what it will walk with once it is dynamic.
  if (walking_ && world_) velocity_ = velocity();  // the velocity goes on in the new type
  type_ = type;
  // The velocity setters refuse static bodies, so both values stay zero until the type changes
  // again.
  if (type == BodyType::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
  setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody2D::setSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (world_) world_->bodyChanged(*this);
}

// walking_ survives a change to another type, so a body made kinematic walks again when it is made
// dynamic.
bool Rigidbody2D::walksNow() const {
  return walking_ && type_ == BodyType::Dynamic && world_ != nullptr;
}

void Rigidbody2D::setWalkingMotion(bool walking) {
  if (walking_ == walking) return;
  // Read while walking_ has its old value: switching on fetches the speed from Box2D, switching
  // off keeps velocity_.
  if (world_) velocity_ = velocity();
  walking_ = walking;
  // Forces gathered in one mode do not carry over to the other.
  force_ = {};
  if (world_) world_->bodyChanged(*this);
}

std::optional<Rigidbody2D::Floor> Rigidbody2D::floorBelow(Vec2 from, float maxDepth) const {
  if (!walksNow()) return std::nullopt;
  const BodyRec* br = world_->impl().find(*this);
  if (!br) return std::nullopt;
  float height = 0;
  const WalkSurface* floor =
      WalkingMotion::floorBelow(br->walkCache, toB2(from), maxDepth * kB2Scale, height);
  if (!floor) return std::nullopt;
  // The height comes back as the floor's y in Box2D units. From y 5 with a floor at y 3 in world
  // units, the depth is 2. The normal is a direction and needs no scaling.
  return Floor{{floor->n.x, floor->n.y}, from.y - height / kB2Scale, floor->collider};
}

Vec2 Rigidbody2D::velocity() const {
  if (walksNow()) return velocity_;
  if (b2Body* b = bodyOf(*this, world_)) return fromB2(b->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (type_ == BodyType::Static || !usable(v, *this, "velocity")) return;
  velocity_ = v;
  if (walksNow()) return;
  if (b2Body* b = bodyOf(*this, world_)) {
    b->SetLinearVelocity(toB2(v));
    // Wakes the body even for a zero velocity, for which SetLinearVelocity alone does not.
    b->SetAwake(true);
    // The lookup cannot fail here, since bodyOf has just found the body through it.
    world_->impl().find(*this)->tracking = false;  // its own velocity from now on
  }
}

float Rigidbody2D::angularVelocity() const {
  if (walksNow()) return 0;
  if (b2Body* b = bodyOf(*this, world_)) return b->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  // The zero only fills the second component for the check.
  if (type_ == BodyType::Static || !usable({degreesPerSecond, 0}, *this, "angular velocity"))
    return;
  angularVelocity_ = degreesPerSecond;
  if (walksNow()) return;
  if (b2Body* b = bodyOf(*this, world_)) {
    // Box2D counts in radians: 180 degrees per second goes in as about 3.14.
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    b->SetAwake(true);
  }
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setDrag(float drag) {
  // Negative drag would speed the body up, so it becomes 0. So does a value that is not a number,
  // because std::max then returns its first argument.
  drag_ = std::max(0.f, drag);
  if (b2Body* b = bodyOf(*this, world_)) b->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.f, drag);
  if (b2Body* b = bodyOf(*this, world_)) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setMass(float mass) {
  // The mass must stay above zero because addForce divides by it.
  mass_ = mass > 0 ? mass : 1e-4f;
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setFreezePositionX(bool freeze) { freezeX_ = freeze; }
void Rigidbody2D::setFreezePositionY(bool freeze) { freezeY_ = freeze; }

void Rigidbody2D::setConstraints(bool freezeX, bool freezeY, bool freezeRotation) {
  freezeX_ = freezeX;
  freezeY_ = freezeY;
  // Comes last, so that a bodyChanged call finds all three flags set.
  setFreezeRotation(freezeRotation);
}

void Rigidbody2D::setCollisionDetection(CollisionDetection mode) {
  detection_ = mode;
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (world_) world_->bodyChanged(*this);
}

bool Rigidbody2D::isAwake() const {
  // A walking body has no sleep state of its own: it counts as awake whenever it is simulated.
  if (walksNow()) return simulated_;
  b2Body* b = bodyOf(*this, world_);
  return b && b->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (walksNow()) return;
  if (b2Body* b = bodyOf(*this, world_)) b->SetAwake(true);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
  if (type_ != BodyType::Dynamic || !usable(force, *this, "force")) return;
  // An impulse changes the speed at once: 6 on a mass of 2 adds 3 units per second. A force adds
  // up in force_ until the next step.
  if (walksNow()) {
    if (mode == ForceMode::Impulse)
      velocity_ += force / mass_;
    else
      force_ += force;
    return;
  }
  b2Body* b = bodyOf(*this, world_);
  // Without a Box2D body an impulse still counts towards the kept velocity, but a force is
  // dropped.
  if (!b) {
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    return;
  }
  if (mode == ForceMode::Impulse)
    b->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    b->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addRelativeForce(Vec2 force, ForceMode mode) {
  float a = rotation() * kDegToRad;
  float c = std::cos(a), s = std::sin(a);
  // Turns the vector counter-clockwise by the rotation: at 90 degrees (1, 0) becomes (0, 1).
  addForce({c * force.x - s * force.y, s * force.x + c * force.y}, mode);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (type_ != BodyType::Dynamic || !usable(force, *this, "force") ||
      !usable(worldPoint, *this, "force position"))
    return;
  if (walksNow()) return addForce(force, mode);  // it does not turn
  if (world_) world_->impl().syncIfStale();      // the turning depends on the colliders
  b2Body* b = bodyOf(*this, world_);
  if (!b) return addForce(force, mode);
  if (mode == ForceMode::Impulse)
    b->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
  else
    b->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
  if (type_ != BodyType::Dynamic || walksNow()) return;
  if (world_) world_->impl().syncIfStale();
  b2Body* b = bodyOf(*this, world_);
  if (!b) return;
  // Torque contains a length squared, so the scale applies twice, where a force takes it once.
  if (mode == ForceMode::Impulse)
    b->ApplyAngularImpulse(torque * kB2Scale * kB2Scale, true);
  else
    b->ApplyTorque(torque * kB2Scale * kB2Scale, true);
}

Vec2 Rigidbody2D::position() const { return gameObject().position().xy(); }

void Rigidbody2D::setPosition(Vec2 world) {
  GameObject& o = gameObject();
  // The object's z is kept, as physics knows only x and y.
  o.setPosition({world.x, world.y, o.position().z});
}

float Rigidbody2D::rotation() const { return gameObject().rotation(); }

void Rigidbody2D::setRotation(float degrees) { gameObject().setRotation(degrees); }

void Rigidbody2D::movePosition(Vec2 world) { setPosition(world); }

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (b2Body* b = bodyOf(*this, world_)) return fromB2(b->GetWorldCenter());
  return position();
}

Vec2 Rigidbody2D::pointVelocity(Vec2 worldPoint) const {
  // A walking body does not turn, so all its points move alike.
  if (walksNow()) return velocity_;
  if (b2Body* b = bodyOf(*this, world_))
    return fromB2(b->GetLinearVelocityFromWorldPoint(toB2(worldPoint)));
  return velocity_;
}

std::vector<Collider2D*> Rigidbody2D::attachedColliders() const {
  std::vector<Collider2D*> out;
  // The search also finds colliders that belong to a child's own body; the test leaves them out.
  for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
    if (c->attachedRigidbody() == this) out.push_back(c);
  return out;
}

}  // namespace engine
