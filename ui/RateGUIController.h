#pragma once
// The rating dialog, opened by the level-complete window on every sixth completed level until
// the player rated or declined: "5" opens the game's store page (a desktop has no in-app review,
// so the page is the way to rate) and ends the dialogs for good, "1 - 4" ends them for good,
// "Later" only closes it.
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class RateGUIController : public engine::Component {
 public:
  engine::GameObject* gui = nullptr;  // the dialog

  void OpenStore();
  void LaterShow();
  void NeverShow();
};

}  // namespace teko
