/*
 * Forwards trigger contacts to the StandDestroyBlock on its parent or higher up, looked up once in
 * awake unless already set; with no block found, contacts are ignored.
 */
#include "objects/StandDestroyBlockTop.h"

#include "objects/StandDestroyBlock.h"
#include "platform/GameObject.h"

namespace teko {

void StandDestroyBlockTop::awake() {
  if (!parent)
    if (engine::GameObject* p = gameObject().parent())
      parent = p->getComponentInParent<StandDestroyBlock>();
}

void StandDestroyBlockTop::onTriggerEnter(engine::Collider2D& other) {
  if (parent) parent->TriggerEnter2D(other);
}

void StandDestroyBlockTop::onTriggerExit(engine::Collider2D& other) {
  if (parent) parent->TriggerExit2D(other);
}

}  // namespace teko
