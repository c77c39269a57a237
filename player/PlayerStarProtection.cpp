// Star and shield protection: the hero is immune to enemies while it lasts and the shield visual
// shows. The star music's end (through the music manager) or a timer ends it.
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr const char* kDisableOperation = "DisableProtectedByStar";
}

void PlayerController::StartProtectedByStar(int i) {
  if (i != 0) {
    if (!isProtectedByStar) DisableProtectedByStar();
    return;
  }
  if (playerShield) playerShield->setActive(true);
  isProtected = true;
  isProtectedByStar = true;
  if (GameMusicManager* m = GameManager::instance().MusicManager.get()) m->PlayStarMusic();
}

void PlayerController::shieldBonus() {
  cancelInvoke(kDisableOperation);
  StartProtectedByStar(0);
}

void PlayerController::StartProtectedByStarForSeconds(float seconds) {
  if (playerShield) playerShield->setActive(true);
  isProtected = true;
  isProtectedByStar = true;
  if (!hasOperation(kDisableOperation))
    defineOperation(kDisableOperation, [this] { DisableProtectedByStar(); });
  invoke(kDisableOperation, seconds);
}

void PlayerController::DisableProtectedByStar() {
  isProtected = false;
  if (playerShield) playerShield->setActive(false);
  isProtectedByStar = false;
  if (render) render->setColor(engine::Color::white());
}

}  // namespace teko
