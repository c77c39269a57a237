#pragma once
// Two platforms hanging from one pulley, each carrying this behaviour and pointing at the other:
// while the hero stands on one it sinks and its partner rises, faster and faster (0.2 units a
// second more every frame, from `fallVelocity`); stepping off stops both. Once the partner is up
// at the pulley both drop: their bodies turn dynamic, 0.3 s later their colliders turn to
// triggers (they fall through everything) and 5 s later both are gone. The ropes are drawn from
// the pulley down to each platform.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace teko {

class MovingPlatformDoubleRope : public engine::Component {
 public:
  static constexpr float kSpeedUpPerFrame = 0.2f;
  static constexpr float kOnTop = 1;  // the partner is up when this near under the pulley
  static constexpr float kTriggerAfter = 0.3f, kGoneAfter = 5;
  static constexpr float kRopeWidth = 0.5f;

  engine::GameObject* otherPlatform = nullptr;
  engine::GameObject* myRope = nullptr;
  engine::GameObject* otherRope = nullptr;
  engine::GameObject* topRope = nullptr;
  bool playerCollides = false;
  float lastYPos = 0;
  float fallVelocity = 3;
  bool feltDown = false;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  MovingPlatformDoubleRope* partner() const;
  bool partnerOnTop() const;
  void setRopes();
  void setVelocities(float mine, float theirs);
  void drop();
  void becomeTriggers();
};

}  // namespace teko
