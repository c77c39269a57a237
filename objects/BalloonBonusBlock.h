#pragma once
// The balloon ("Baloon_Bonus_Block", tag "BonusBaloon"): released by a block it floats down from
// high above to hover 7 over the block and can then be boarded; the hero rides it up to its
// fallPosition (the hero's side of the ride), and 4 s after the ride it sinks back to its hover
// height, ready again. Placed in a map with `baloonGoDown` it can be boarded at once.
// Map properties: `baloonGoDown` (bool), `moveTo` (object: where the ride ends).
#include "core/level/LevelObjectData.h"
#include "objects/BalloonRide.h"
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace teko {

class BalloonBonusBlock : public engine::Component, public BalloonRide, public LevelConfigurable {
 public:
  static constexpr float kHoverAbove = 7.f;
  static constexpr float kDescentTime = 2.f;
  static constexpr float kReturnAfter = 4.f;

  engine::BoxCollider2D* collider = nullptr;
  engine::GameObject* ballonBasket = nullptr;
  engine::Vec2 fallPosition;
  engine::GameObject* moveTo = nullptr;
  bool baloonGoDown = false;
  engine::Vec2 initPos;
  float moveTime = 0;
  float goBackPosition = 0;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  // Released by a block at height y: sinks to y + 7 in 2 s, then can be boarded.
  void startDescent(float y);
  // Where the ride ends. The balloon's first child marks it: the hero's ride lasts 0.125 s a unit
  // of the way to it, and the hero comes out there.
  void setRideEnd(engine::Vec2 at);
  void activateBaloon();

  engine::GameObject* basket() const override { return ballonBasket; }
  engine::Vec2 rideEnd() const override { return fallPosition; }
  engine::Collider2D* boardingCollider() const override;
  void goBack(float time) override;
};

}  // namespace teko
