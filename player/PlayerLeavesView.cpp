#include "player/PlayerLeavesView.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "player/PlayerController.h"

namespace teko {

void PlayerLeavesView::start() {
  if (!playerController) playerController = gameObject().getComponentInParent<PlayerController>();
}

void PlayerLeavesView::onBecameInvisible() {
  PlayerController* p = playerController;
  if (!p || !p->gameActivated || !p->gameObject().activeInHierarchy()) return;
  if (p->isDead || p->isEnteringBonus) return;
  // Out of the view above the map's top (a high jump on a map lower than the view) is not a
  // fall: the hero comes back down into the view.
  if (p->gameObject().position().y >= GameManager::instance().mapBoundsTop) return;
  p->Die(false);
}

}  // namespace teko
