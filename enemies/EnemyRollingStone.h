#pragma once
// A stone held still (a static body) until the enemy controller of its `stone` (its own object
// unless set) wakes; then its body turns dynamic and it rolls or falls as the ground lets it.
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyRollingStone : public engine::Component {
 public:
  engine::GameObject* stone = nullptr;

  void start() override;
  void update() override;

  bool rolling() const { return rolling_; }

 private:
  EnemyControllerBase* base_ = nullptr;
  bool rolling_ = false;
};

}  // namespace teko
