#pragma once
// The enemy's sensor: a trigger child of the enemy (tag "EnemyTrigger") the size of the enemy's
// box, slightly larger so that what stops against the box (a bullet, a shell) is still felt, that
// hands what enters or stays in it to the enemy's controller.
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace teko {

class EnemyControllerBase;

class EnemyTriggerController : public engine::Component {
 public:
  // How much wider and taller than the enemy's box the trigger is, world units.
  static constexpr float kMargin = 0.2f;

  engine::GameObject* enemy = nullptr;  // the enemy's object (the parent when unset)
  engine::BoxCollider2D* collider = nullptr;

  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerStay(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  EnemyControllerBase* controller_ = nullptr;
};

}  // namespace teko
