#pragma once
// A cannon's ball: flies straight at `velocity` (leftwards when shot from a cannon facing left),
// turns as it flies and is gone the first frame it is off screen. Its enemy controller beside it
// makes it hurt the hero.
#include "platform/Component.h"

namespace teko {

class EnemyCannonBall : public engine::Component {
 public:
  static constexpr float kTurnPerFrame = 5;  // degrees

  float velocity = 10;
  float velocity_Y = 0;
  bool rotate = true;

  // Called by the enemy that shoots it.
  void setVelocity(bool moveLeft);
  void start() override;
  void update() override;

 private:
  bool firstFrame_ = true;
};

}  // namespace teko
