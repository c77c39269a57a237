#pragma once
// The growth mushroom a block releases ("MushroomBonus"): it rises out of the block in 1 s with
// its colliders off, then walks right at `velocity`, turns at walls (tag "Physics" entering its
// trigger), falls off ledges, hops away from a block bumped under it, follows slopes (pressed
// down onto a slope it walks down) and vanishes when it falls onto a trap. Its trigger child
// (MushroomTrigger) feeds it the contacts.
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace teko {

class MushroomBonus : public engine::Component {
 public:
  static constexpr float kRise = 1.62f;
  static constexpr float kHopSpeed = 9.f;

  engine::GameObject* child = nullptr;  // holds collider2
  float velocity = 5.f;
  bool riseFromBlock = true;  // false: placed in the map, it walks (or lies) from the start
  engine::BoxCollider2D* coll = nullptr;
  engine::BoxCollider2D* collider2 = nullptr;
  engine::Rigidbody2D* rigid = nullptr;
  bool goRight = true;
  bool started = false;
  float colliderWidth = 0, colliderHeight = 0;
  float movementVelocity = 0;
  int slopeDirection = 1;
  int slopeContact = 1;
  bool isOnSlope = false;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void Activate();
  void TriggerEnter2D(engine::Collider2D& other);

 private:
  float probeNormalX_ = 0;
};

}  // namespace teko
