#pragma once
// The wheel's pointer: it tips while a pin between two pieces passes under it.
#include "platform/Component.h"

namespace engine {
class Image;
}

namespace teko {

class FortuneWheel;

class Stopper : public engine::Component {
 public:
  static constexpr float kPinHalfWidth = 4.f;  // degrees either side of a pin that tip the pointer

  FortuneWheel* wheel = nullptr;
  engine::Image* image = nullptr;
  bool isPlay = false;

  void update() override;
  // Whether a pin stands under the pointer at a disc angle.
  static bool pinUnder(float discAngle);
};

}  // namespace teko
