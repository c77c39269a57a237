#pragma once
// A cannon's ball: flies straight at `velocity` (leftwards when shot from a cannon facing left),
// turns as it flies and is gone the first frame it is off screen. Its enemy controller beside it
// makes it hurt the hero.
#include "platform/Component.h"

namespace teko {

class EnemyCannonBall : public engine::Component {
 public:
  // 5 degrees a frame at 60 frames a second, turned by its body: setting the transform of a
  // kinematic body would make it follow the transform instead of its speed.
  static constexpr float kTurnPerSecond = 300;

  float velocity = 10;
  float velocity_Y = 0;
  bool rotate = true;

  // Called by the enemy that shoots it.
  void setVelocity(bool moveLeft);
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  bool firstFrame_ = true;
  bool shot_ = false;
};

}  // namespace teko
