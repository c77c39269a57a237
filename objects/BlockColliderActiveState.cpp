/*
 * Opens a short bump window on a hit: the flag and the trigger child go on together, and a delayed
 * call, looked up by name, turns both off.
 */
#include "objects/BlockColliderActiveState.h"

#include "core/Tags.h"
#include "objects/BlockHit.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace teko {

void BlockColliderActiveState::awake() {
  for (auto& c : gameObject().children())
    if (c->compareTag(Tags::BlockTrigger)) bumpTrigger_ = c->getComponent<engine::Collider2D>();
  if (bumpTrigger_) bumpTrigger_->setEnabled(false);
  defineOperation("collisionFinish", [this] { collisionFinish(); });
}

void BlockColliderActiveState::hit() {
  isActive = true;
  if (bumpTrigger_) bumpTrigger_->setEnabled(true);
  // Drops the end still pending from an earlier hit, which would cut the restarted window short.
  cancelInvoke("collisionFinish");
  invoke("collisionFinish", block::kActiveTime);
}

void BlockColliderActiveState::collisionFinish() {
  isActive = false;
  if (bumpTrigger_) bumpTrigger_->setEnabled(false);
}

}  // namespace teko
