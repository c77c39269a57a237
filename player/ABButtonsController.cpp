/*
 * Turns presses on the two action buttons into the hero's shots, runs and jumps, and shows the
 * matching sprites. A press calls setClicked and then setAClicked or setBClicked; a finger sliding
 * across calls only the latter, and a lift calls cancelClicked. Clicked says that a finger is
 * down, while A_Clicked and B_Clicked say which button was last chosen and outlive the lift. Shots
 * and runs start at once, but a jump waits for the next update.
 */
#include "player/ABButtonsController.h"

#include "core/GameManager.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr float kRunCancelDelay = 0.4f;

PlayerController* hero() { return GameManager::instance().playerController.get(); }
}  // namespace

void ABButtonsController::awake() {
  // The name must match the string given to invoke in A_ButtonCancel.
  defineOperation("A_ButtonCancelInvoke", [this] { A_ButtonCancelInvoke(); });
}

void ABButtonsController::start() {
  if (A_Button) A_Image = A_Button->getComponent<engine::Image>();
  if (B_Button) B_Image = B_Button->getComponent<engine::Image>();
  for (engine::Image* img : {A_Image, B_Image})
    if (img) img->setColor({1, 1, 1, StaticStrings::UI_Alpha});
  GameManager::instance().aBButtonsController = this;
}

void ABButtonsController::update() {
  // B_FirstClick is used up here, so holding B gives one jump and not one per frame.
  if (Clicked && B_Clicked && B_FirstClick) {
    B_FirstClick = false;
    if (PlayerController* p = hero()) p->Jump();
  }
}

void ABButtonsController::showA(bool pressed) {
  if (A_Image && A_Sprites[pressed ? 1 : 0]) A_Image->setSprite(A_Sprites[pressed ? 1 : 0]);
}

void ABButtonsController::showB(bool pressed) {
  if (B_Image && B_Sprites[pressed ? 1 : 0]) B_Image->setSprite(B_Sprites[pressed ? 1 : 0]);
}

void ABButtonsController::setClicked() {
  Clicked = true;
  // The flags still tell the button of the previous touch; the setAClicked or setBClicked that
  // follows a press corrects the sprites.
  if (A_Clicked)
    showA(true);
  else if (B_Clicked)
    showB(true);
}

void ABButtonsController::setAClicked() {
  A_Clicked = true;
  B_Clicked = false;
  PlayerController* p = hero();
  if (p) p->cancelCanIncreaseJump();
  // Without a finger down only the choice is recorded, which is why setClicked must come first on
  // a press.
  if (!Clicked) return;
  if (p) {
    p->Shot();
    p->RunFast();
  }
  showB(false);
  showA(true);
}

void ABButtonsController::setBClicked() {
  // Armed again each time B is entered, so sliding from A to B jumps as well.
  B_FirstClick = true;
  A_Clicked = false;
  B_Clicked = true;
  if (!Clicked) return;
  showA(false);
  showB(true);
}

void ABButtonsController::cancelClicked() {
  Clicked = false;
  showA(false);
  showB(false);
  if (PlayerController* p = hero()) {
    p->cancelCanIncreaseJump();
    p->canShotNow = true;
    if (p->isOnLadder) p->CancelWalk();
  }
}

// The run outlasts the lift by the delay, so a quick second tap on A does not break it.
void ABButtonsController::A_ButtonCancel() { invoke("A_ButtonCancelInvoke", kRunCancelDelay); }

void ABButtonsController::A_ButtonCancelInvoke() {
  // A is held again by the time the delay ends, so the run goes on.
  if (Clicked && A_Clicked) return;
  if (PlayerController* p = hero()) p->CancelRunFast();
}

}  // namespace teko
