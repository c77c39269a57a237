#include "player/AB_ButtonClick.h"

#include "platform/GameObject.h"
#include "player/ABButtonsController.h"

namespace teko {

void AB_ButtonClick::start() {
  if (AB_ButtonMain) ABController = AB_ButtonMain->getComponent<ABButtonsController>();
}

void AB_ButtonClick::onPointerDown(const engine::PointerEvent& /*e*/) {
  if (!ABController) return;
  ABController->setClicked();
  if (AButton)
    ABController->setAClicked();
  else
    ABController->setBClicked();
}

void AB_ButtonClick::onPointerEnter(const engine::PointerEvent& /*e*/) {
  // Only a finger sliding over from the other button counts; a mouse merely passing over the
  // button, or the enter that comes with a press, does nothing.
  if (!ABController || !ABController->Clicked) return;
  if (AButton) {
    ABController->setAClicked();
  } else {
    ABController->A_ButtonCancel();
    ABController->setBClicked();
  }
}

void AB_ButtonClick::onPointerUp(const engine::PointerEvent& /*e*/) {
  if (!ABController) return;
  ABController->cancelClicked();
  if (AButton) ABController->A_ButtonCancel();
}

}  // namespace teko
