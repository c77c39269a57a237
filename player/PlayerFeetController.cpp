/*
 * Passes the trigger enter, stay and exit callbacks of this object on to the PlayerController
 * found among its parents. awake looks that controller up once, and contacts that come while the
 * pointer is null are dropped.
 */
#include "player/PlayerFeetController.h"

#include "platform/GameObject.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerFeetController::awake() { playerController = getComponentInParent<PlayerController>(); }

void PlayerFeetController::onTriggerEnter(engine::Collider2D& other) {
  if (playerController) playerController->TriggerEnter2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerStay(engine::Collider2D& other) {
  if (playerController) playerController->TriggerStay2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerExit(engine::Collider2D& other) {
  if (playerController) playerController->TriggerExit2DPlayerFeet(other);
}

}  // namespace teko
