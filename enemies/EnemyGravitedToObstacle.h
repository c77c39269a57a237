#pragma once
// A crawler that goes round the outside of a block: over its top (leftwards by default), down
// its side, along its underside and up its other side, turning a quarter at every corner. The
// component moves a mover object with its own body; `enemy` is the child that carries the enemy
// controller, the picture and the collider. The crawler dies when its block is gone from under it
// (two checks in a row find nothing).
#include "core/SceneLink.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace teko {

class EnemyControllerBase;

class EnemyGravitedToObstacle : public engine::Component {
 public:
  static constexpr float kSnapAbove = 1;
  static constexpr float kSnapLength = 2;
  static constexpr float kSnapGap = 0.05f;
  static constexpr float kGroundRay = 1;
  static constexpr float kWallOffset = 0.5f;
  static constexpr float kWallRay = 0.05f;
  static constexpr float kTurnLock = 0.1f;
  static constexpr int kChecksToDie = 2;

  int rotation = 0;  // the face it is on: 0 top, 1 left, 2 underneath, 3 right
  ObjectLink enemy;
  float movementVelocity = -4;
  engine::Rigidbody2D* rigid = nullptr;
  bool checkUnlocked = true;
  int dieCounter = 0;
  bool dead = false;
  bool started = false;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void surfaceCheck(EnemyControllerBase& base);
  void turn(int face, float degrees, engine::Vec2 velocity);
  EnemyControllerBase* base() const;
  engine::Vec2 velocity_;
};

}  // namespace teko
