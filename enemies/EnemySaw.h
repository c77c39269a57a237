#pragma once
// A spinning saw's picture: turns by `rotateAngle` degrees every frame (not scaled by the frame
// time), while the game is not paused. It sits on the saw's picture child, so the saw's collider
// stays still under it.
#include "platform/Component.h"

namespace teko {

class EnemySaw : public engine::Component {
 public:
  float rotateAngle = 1;  // degrees a frame

  void update() override;
};

}  // namespace teko
