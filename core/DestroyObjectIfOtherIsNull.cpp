/*
 * Checks the link every update; the isDestroyed test avoids repeated destroy requests.
 */
#include "core/DestroyObjectIfOtherIsNull.h"

#include "platform/Scene.h"

namespace teko {

void DestroyObjectIfOtherIsNull::update() {
  if (!other.get() && !gameObject().isDestroyed()) scene().destroy(gameObject());
}

}  // namespace teko
