#pragma once
// Part of a hazard that gives way while something tagged "EnemyObstacle" (a moving obstacle, an
// enemy's marker) is over it: its "Obstacle" child is switched off while at least one such
// collider is inside the object's trigger and on again when the last one leaves. The trigger
// itself stays on throughout: switching off the object that hears the contacts would lose the
// leave that switches it back on.
#include "platform/Component.h"

namespace teko {

class EnemyObstacle : public engine::Component {
 public:
  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

  bool blocking() const;

 private:
  engine::GameObject* obstacle_ = nullptr;
  int inside_ = 0;
};

}  // namespace teko
