/*
 * Sets the target's active state on enable, on update and on disable, leaving alone a target that
 * is unset or destroyed.
 */
#include "ui/ShownWithObject.h"

#include "platform/GameObject.h"

namespace teko {

void ShownWithObject::onEnable() {
  if (target && !target->isDestroyed()) target->setActive(isWanted());
}

void ShownWithObject::update() {
  if (!target || target->isDestroyed()) return;
  const bool on = isWanted();
  if (target->activeSelf() != on) target->setActive(on);
}

void ShownWithObject::onDisable() {
  if (target && !target->isDestroyed()) target->setActive(false);
}

}  // namespace teko
