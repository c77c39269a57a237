#pragma once
// A hinge between the body on this object and a connected body (or a fixed point in the world when
// there is none). The anchor is in this object's local space; the connected anchor in the
// connected body's object's local space (or world space without a connected body). With
// `autoConfigureConnectedAnchor` the connected anchor is computed so that the joint holds the
// bodies where they are when it is made. Enable or disable it with Component::setEnabled.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class HingeJoint2D : public Component {
 public:
  ~HingeJoint2D() override;

  Rigidbody2D* connectedBody() const { return connected_; }
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  // Whether the two joined bodies still collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // Limits of the joint angle in degrees, relative to the angle when the joint was made.
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  void setLimits(float lowerDegrees, float upperDegrees);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMotor(float speedDegreesPerSecond, float maxTorque);

  // Whether the joint exists in the simulation now (enabled, both bodies simulated).
  bool isActive() const;
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void changed();

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* connected_ = nullptr;  // non-owning; cleared when that body goes away
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  bool useLimits_ = false;
  float lowerAngle_ = 0, upperAngle_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0, maxMotorTorque_ = 10000;
};

}  // namespace engine
