#pragma once
// The area under a bonus, hidden or breakable block that the hero's head (or a shot) enters from
// below: it hands every entering collider to the block on its parent, which decides whether that
// is a hit. The maps' names for it are BonusBlockTrigger, BonusBlockHiddenTrigger and
// DestroyBlockTrigger; they are all this one forwarder.
#include "platform/Component.h"

namespace engine {
class Collider2D;
}

namespace teko {

class BlockHitTarget {
 public:
  virtual ~BlockHitTarget() = default;
  virtual void TriggerEnter2D(engine::Collider2D& other) = 0;
};

class BlockHeadTrigger : public engine::Component {
 public:
  BlockHitTarget* parent = nullptr;

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace teko
