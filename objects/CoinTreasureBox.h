#pragma once
// A coin thrown by a chest ("TreasureCoin"): untagged for its first 0.5 s (the hero cannot take
// it), then a "Coin" drawn in front of the chest; once it has started to fall, the first ground
// it lands on while still moving sideways holds it: it stays there.
#include "platform/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace teko {

class CoinTreasureBox : public engine::Component {
 public:
  static constexpr float kCollectableAfter = 0.5f;
  static constexpr int kCollectableOrder = 6;  // in front of the chest

  engine::Rigidbody2D* rigid = nullptr;
  bool velocityMinus = false;

  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;
  // Thrown: in 0.5 s the hero may collect it.
  void becomeCollectableLater();
};

}  // namespace teko
