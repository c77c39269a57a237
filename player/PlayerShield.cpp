/*
 * Rebuilds scale and height from the hero's lifes on each call, so growing or shrinking shows by
 * the next late update.
 */
#include "player/PlayerShield.h"

#include "platform/GameObject.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerShield::follow() {
  if (!followedObject || followedObject->isDestroyed()) return;
  auto* hero = followedObject->getComponent<PlayerController>();
  // A target without a PlayerController counts as small.
  const bool small = !hero || hero->lifes < 2;
  offset = small ? offsetSmall : offsetBig;
  const float s = small ? scaleSmall : scaleBig;
  gameObject().setLocalScale({s, s, 1});
  const engine::Vec3 at = followedObject->position();
  gameObject().setPosition({at.x, at.y + offset, at.z});
}

}  // namespace teko
