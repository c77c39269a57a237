#pragma once
// On the hero's small hidden-place sensor: entering and leaving a hidden area's trigger goes to
// the hero's hidden-place handlers, which fade the area's layer.
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace teko {

class PlayerController;

class PlayerTriggerControllerForHiddenPlaces : public engine::Component {
 public:
  engine::BoxCollider2D* coll = nullptr;
  engine::GameObject* player = nullptr;
  PlayerController* playerController = nullptr;

  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
