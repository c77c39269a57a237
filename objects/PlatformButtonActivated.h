#pragma once
// A platform hanging on a rope under a pulley that a button drives: every push reverses it (the
// first push sends it down when `moveDownFirstly`, else up), a release stops it, and it stops by
// itself just under the pulley or at its lowest point. The rope is drawn from the pulley down to
// the platform.
//
// The template's children: "Roll" (the pulley, the top), "Bottom" (the lowest point), "Rope" and
// "Platform" (the kinematic platform, tag "MovingPlatform"). A map links the platform's button
// with the object property `button`; enableMovement and disableMovement are named operations, so
// any device may call them.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class PlatformButtonActivated : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kStopUnderRoll = 1;  // the platform stops this far under the pulley
  static constexpr float kRopeWidth = 0.5f;
  static constexpr float kStartUnderRoll = 3;  // where a platform that goes down first hangs
  static constexpr float kThickness = 1;

  engine::GameObject* Platform = nullptr;
  engine::GameObject* rope = nullptr;
  engine::GameObject* roll = nullptr;
  engine::GameObject* bottomMaxPosition = nullptr;
  float moveVelocity = 2;
  bool active = false;
  bool goUp = false;
  bool moveDownFirstly = true;

  void awake() override;
  void start() override;
  void update() override;
  void configureFromLevel(const LevelObjectData& data) override;

  void enableMovement();
  void disableMovement();

 private:
  void findParts();
  void setRopeLength();
  engine::Rigidbody2D* platformBody() const;
};

}  // namespace teko
