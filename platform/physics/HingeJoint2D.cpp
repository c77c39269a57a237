/*
 * Keeps a hinge's settings on the component and passes them to the Box2D joint that the physics
 * world holds for it. Changes to the connected body, the anchors or collision go through the
 * world's jointChanged. Limits and motor settings are written straight to the live joint if there
 * is one, and are otherwise just stored. Angles are degrees on this side and radians in Box2D.
 */
#include "platform/physics/HingeJoint2D.h"

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {
// Finds the joint through the world's index, keyed by the component's address. The result is null
// when the hinge is not registered, so callers must check it.
b2RevoluteJoint* jointOf(const HingeJoint2D& j, PhysicsWorld* world) {
  if (!world) return nullptr;
  auto& m = world->impl();
  auto it = m.jointIndex.find(&j);
  return it == m.jointIndex.end() ? nullptr : m.joints[it->second].b2joint;
}
}  // namespace

HingeJoint2D::~HingeJoint2D() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint2D::onEnable() { scene().extension<PhysicsWorld>().addJoint(*this); }

void HingeJoint2D::onDisable() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint2D::changed() {
  if (world_) world_->jointChanged(*this);
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
  if (connected_ == body) return;
  connected_ = body;
  changed();
}
void HingeJoint2D::setAnchor(Vec2 local) {
  anchor_ = local;
  changed();
}
void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  // An anchor given by hand switches automatic placement off.
  autoConnectedAnchor_ = false;
  changed();
}
void HingeJoint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  changed();
}
void HingeJoint2D::setEnableCollision(bool on) {
  enableCollision_ = on;
  changed();
}
void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  if (b2RevoluteJoint* j = jointOf(*this, world_)) j->EnableLimit(on);
}
void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
  lowerAngle_ = lowerDegrees;
  upperAngle_ = upperDegrees;
  if (b2RevoluteJoint* j = jointOf(*this, world_))
    j->SetLimits(std::min(lowerDegrees, upperDegrees) * kDegToRad,
                 std::max(lowerDegrees, upperDegrees) * kDegToRad);
}
void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  if (b2RevoluteJoint* j = jointOf(*this, world_)) j->EnableMotor(on);
}
void HingeJoint2D::setMotor(float speedDegreesPerSecond, float maxTorque) {
  motorSpeed_ = speedDegreesPerSecond;
  maxMotorTorque_ = maxTorque;
  if (b2RevoluteJoint* j = jointOf(*this, world_)) {
    j->SetMotorSpeed(speedDegreesPerSecond * kDegToRad);
    // The torque takes the length scale twice, so a scale of 2 would turn 10 into 40; the angular
    // speed needs only the change to radians.
    j->SetMaxMotorTorque(maxTorque * kB2Scale * kB2Scale);
  }
}

bool HingeJoint2D::isActive() const {
  b2RevoluteJoint* j = jointOf(*this, world_);
  return j && j->IsEnabled();
}
float HingeJoint2D::jointAngle() const {
  b2RevoluteJoint* j = jointOf(*this, world_);
  // 0 can also be a real angle; isActive() tells whether a live joint stands behind it.
  return j ? j->GetJointAngle() * kRadToDeg : 0.f;
}
float HingeJoint2D::jointSpeed() const {
  b2RevoluteJoint* j = jointOf(*this, world_);
  return j ? j->GetJointSpeed() * kRadToDeg : 0.f;
}

}  // namespace engine
