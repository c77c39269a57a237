/*
 * Relays enter and exit contacts to the hero's hidden-place handlers, which are separate from
 * those for body contacts; stays are not relayed.
 */
#include "player/PlayerTriggerControllerForHiddenPlaces.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerTriggerControllerForHiddenPlaces::start() {
  // The box keeps its own size here: unlike the body trigger, start copies nothing from the hero's
  // box.
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!playerController) playerController = gameObject().getComponentInParent<PlayerController>();
  if (playerController) player = &playerController->gameObject();
}

void PlayerTriggerControllerForHiddenPlaces::onTriggerEnter(engine::Collider2D& other) {
  if (playerController) playerController->TriggerEnter2DHiddenPlaceTrigger(other);
}

void PlayerTriggerControllerForHiddenPlaces::onTriggerExit(engine::Collider2D& other) {
  if (playerController) playerController->TriggerExit2DHiddenPlaceTrigger(other);
}

}  // namespace teko
