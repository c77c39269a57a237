#pragma once
// The hero's feet sensor: forwards its trigger contacts to the hero's ground handlers.
#include "platform/Component.h"

namespace teko {

class PlayerController;

class PlayerFeetController : public engine::Component {
 public:
  PlayerController* playerController = nullptr;  // the hero on the root, taken at awake

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerStay(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
