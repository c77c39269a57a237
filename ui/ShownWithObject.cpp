#include "ui/ShownWithObject.h"

#include "platform/GameObject.h"

namespace teko {

void ShownWithObject::onEnable() {
  if (target && !target->isDestroyed()) target->setActive(enabledByConfiguration);
}

void ShownWithObject::onDisable() {
  if (target && !target->isDestroyed()) target->setActive(false);
}

}  // namespace teko
