/*
 * Passes trigger entries on to a BlockHitTarget, looked up from the object's parent unless one was
 * already set.
 */
#include "objects/BlockHeadTrigger.h"

#include "platform/GameObject.h"

namespace teko {

void BlockHeadTrigger::awake() {
  if (parent) return;
  if (engine::GameObject* p = gameObject().parent())
    parent = p->getComponentInParent<BlockHitTarget>();
}

void BlockHeadTrigger::onTriggerEnter(engine::Collider2D& other) {
  if (parent) parent->TriggerEnter2D(other);
}

}  // namespace teko
