#pragma once
// The diamond a block releases ("Diamond_Bonus_Block"): it rises 3.2 out of the block in 1 s,
// then bobs, and goes 10 s later unless the hero collects it first.
#include "platform/Component.h"

namespace teko {

class DiamondBonusBlock : public engine::Component {
 public:
  static constexpr float kRise = 3.2f;
  static constexpr float kBob = 0.35f;
  static constexpr float kLifetime = 10.f;
  void start() override;
};

}  // namespace teko
