/*
 * Entries are never cleared, so once both paired detectors have been entered, their updates keep
 * both obstacles off for good.
 */
#include "objects/BlockNearDetector.h"

#include "platform/GameObject.h"

namespace teko {

void BlockNearDetector::onTriggerEnter(engine::Collider2D& entering) {
  other = &entering;
  active = true;
  if (enemyObstacle) enemyObstacle->setActive(false);
}

void BlockNearDetector::update() {
  if (!enemyObstacle || !otherTrigger) return;
  enemyObstacle->setActive(other == nullptr && otherTrigger->other != nullptr);
}

}  // namespace teko
