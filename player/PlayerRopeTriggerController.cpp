#include "player/PlayerRopeTriggerController.h"

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerRopeTriggerController::start() {
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!playerController) playerController = gameObject().getComponentInParent<PlayerController>();
  if (playerController) player = &playerController->gameObject();
  if (coll && playerController && playerController->coll)
    coll->setSize({playerController->coll->size().x, coll->size().y});
}

void PlayerRopeTriggerController::onTriggerEnter(engine::Collider2D& other) {
  if (playerController) playerController->TriggerEnter2DRopeTrigger(other);
}

// The hands are above the feet: their leaving a ladder's end trigger is not the hero's (it would
// drop the hero off the ladder short of the top), so ladders are left to the body's trigger.
bool PlayerRopeTriggerController::forwards(const engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  return !o.compareTag(Tags::Ladder) && !o.compareTag(Tags::LadderTop) &&
         !o.compareTag(Tags::LadderBottom) && !o.compareTag(Tags::LadderPhysicsTerrain);
}

void PlayerRopeTriggerController::onTriggerExit(engine::Collider2D& other) {
  if (playerController && forwards(other)) playerController->TriggerExit2D(other);
}

void PlayerRopeTriggerController::onTriggerStay(engine::Collider2D& other) {
  if (playerController && forwards(other)) playerController->TriggerStay2D(other);
}

}  // namespace teko
