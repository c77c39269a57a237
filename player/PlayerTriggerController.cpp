/*
 * Matches the trigger's box to the hero's body box once in start, then relays each enter, exit and
 * stay to the PlayerController found among the parents. Without one, the contacts are dropped.
 */
#include "player/PlayerTriggerController.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerTriggerController::start() {
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!playerController) playerController = gameObject().getComponentInParent<PlayerController>();
  if (playerController) player = &playerController->gameObject();
  // Needs the hero's coll to be set by now; otherwise the trigger keeps its own size and offset.
  if (coll && playerController && playerController->coll) {
    coll->setSize(playerController->coll->size());
    coll->setOffset(playerController->coll->offset());
  }
}

void PlayerTriggerController::onTriggerEnter(engine::Collider2D& other) {
  if (playerController) playerController->TriggerEnter2D(other);
}

void PlayerTriggerController::onTriggerExit(engine::Collider2D& other) {
  if (playerController) playerController->TriggerExit2D(other);
}

void PlayerTriggerController::onTriggerStay(engine::Collider2D& other) {
  if (playerController) playerController->TriggerStay2D(other);
}

}  // namespace teko
