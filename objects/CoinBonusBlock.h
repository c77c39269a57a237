#pragma once
// A coin popped out of a bonus block ("Coin_Bonus_Block"): credited the moment it appears (a coin
// and 50 points), it jumps up out of the block, falls back and goes. The hero never touches it.
#include "platform/Component.h"

namespace teko {

class CoinBonusBlock : public engine::Component {
 public:
  static constexpr int kScore = 50;
  void start() override;
};

}  // namespace teko
