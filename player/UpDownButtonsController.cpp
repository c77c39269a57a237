/*
 * Turns a press on an arrow into a climb or squat through the direction pad, and a release into
 * the pad's sprite reset and the hero's CancelWalk. The pad and hero are looked up at each event,
 * so either may be absent.
 */
#include "player/UpDownButtonsController.h"

#include "core/GameManager.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "player/DPadTouchController.h"
#include "player/PlayerController.h"

namespace teko {

void UpDownButtonsController::start() {
  if (!spriteImage) spriteImage = getComponent<engine::Image>();
  if (spriteImage) {
    spriteImage->setColor({1, 1, 1, StaticStrings::UI_Alpha});
    // Taken before a press can swap the sprite; setUnclicked restores this one.
    normalSprite = spriteImage->sprite();
  }
  // Start ends with the arrow hidden, so it shows only once activated from elsewhere.
  gameObject().setActive(false);
}

void UpDownButtonsController::onPointerDown(const engine::PointerEvent& /*e*/) {
  if (spriteImage && downSprite) spriteImage->setSprite(downSprite);
  DPadTouchController* pad = GameManager::instance().dPadTouchController.get();
  if (!pad) return;
  if (isUpArrow)
    pad->StartPlayerClimbOnLadder();
  else
    pad->StartPlayerSquat();
}

void UpDownButtonsController::onPointerUp(const engine::PointerEvent& /*e*/) {
  setUnclicked();
  if (DPadTouchController* pad = GameManager::instance().dPadTouchController.get())
    pad->resetSprites();
  if (PlayerController* hero = GameManager::instance().playerController.get()) hero->CancelWalk();
}

void UpDownButtonsController::setUnclicked() {
  if (spriteImage && normalSprite) spriteImage->setSprite(normalSprite);
}

}  // namespace teko
