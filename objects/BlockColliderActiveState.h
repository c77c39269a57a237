#pragma once
// Marks a bonus or breakable block as freshly hit for 0.15 s. Meanwhile its "BlockTrigger" child
// (the strip on the block's top) is switched on, so an enemy or a mushroom standing on the block
// feels the bump; one beside the block does not. Enemies that walk around obstacles ask
// bumpActive() before they die of it.
#include "core/BumpedBlock.h"
#include "platform/Component.h"

namespace engine {
class Collider2D;
}

namespace teko {

class BlockColliderActiveState : public engine::Component, public BumpedBlock {
 public:
  bool isActive = false;

  void awake() override;
  bool bumpActive() const override { return isActive; }
  // A hit: active for 0.15 s from now (a second hit starts the time again).
  void hit();
  void collisionFinish();

 private:
  engine::Collider2D* bumpTrigger_ = nullptr;
};

}  // namespace teko
