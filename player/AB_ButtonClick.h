#pragma once
// One on-screen action button: passes its pointer events to the pair's ABButtonsController.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace teko {

class ABButtonsController;

class AB_ButtonClick : public engine::Component, public engine::PointerHandler {
 public:
  bool AButton = false;                         // this is button A (else B)
  engine::GameObject* AB_ButtonMain = nullptr;  // holds the ABButtonsController
  ABButtonsController* ABController = nullptr;  // taken at start

  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerEnter(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace teko
