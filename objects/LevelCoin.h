#pragma once
// A coin placed in the level (tag "Coin"): it counts 50 into the level's attainable score. The
// hero collects it (coin, score, sparkle).
#include "platform/Component.h"

namespace teko {

class LevelCoin : public engine::Component {
 public:
  static constexpr int kValue = 50;
  void start() override;
};

}  // namespace teko
