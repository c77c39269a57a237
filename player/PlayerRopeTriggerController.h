#pragma once
// The hero's rope sensor (at its hands): as wide as the hero's body; touching a rope segment
// catches it, leaving and staying go to the hero's usual handlers.
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace teko {

class PlayerController;

class PlayerRopeTriggerController : public engine::Component {
 public:
  engine::BoxCollider2D* coll = nullptr;
  engine::GameObject* player = nullptr;
  PlayerController* playerController = nullptr;

  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void onTriggerStay(engine::Collider2D& other) override;

 private:
  static bool forwards(const engine::Collider2D& other);
};

}  // namespace teko
