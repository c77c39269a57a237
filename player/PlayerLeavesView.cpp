#include "player/PlayerLeavesView.h"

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
  p->Die(false);
}

}  // namespace teko
