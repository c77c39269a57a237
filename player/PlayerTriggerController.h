#pragma once
// On the hero's large trigger ("PlayerTrigger"): it covers exactly the hero's body box and hands
// every trigger contact to the hero's handlers (TriggerEnter2D, TriggerExit2D, TriggerStay2D).
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace teko {

class PlayerController;

class PlayerTriggerController : public engine::Component {
 public:
  engine::BoxCollider2D* coll = nullptr;
  engine::GameObject* player = nullptr;
  PlayerController* playerController = nullptr;

  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void onTriggerStay(engine::Collider2D& other) override;
};

}  // namespace teko
