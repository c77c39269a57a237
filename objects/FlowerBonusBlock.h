#pragma once
// The fire flower a block releases ("Flower_Bonus_Block"), and the plain pickups (star, magnet,
// dynamite, weight, clock), which come out the same way without its sound: they rise 2 out of the
// block in 1 s and stay.
#include "platform/Component.h"

namespace teko {

class FlowerBonusBlock : public engine::Component {
 public:
  static constexpr float kRise = 2.f;
  bool appearSound = true;
  void start() override;
};

}  // namespace teko
