#pragma once
// The frog's feet: a trigger child that passes every collider entering it to the frog.
#include "core/SceneLink.h"
#include "enemies/EnemyFrog.h"
#include "platform/Component.h"

namespace teko {

class EnemyFrogTrigger : public engine::Component {
 public:
  SceneLink<EnemyFrog> mainEnemy;

  void awake() override {
    if (engine::GameObject* p = gameObject().parent()) mainEnemy = p->getComponent<EnemyFrog>();
  }
  void onTriggerEnter(engine::Collider2D& other) override {
    if (EnemyFrog* frog = mainEnemy.get()) frog->TriggerEnter2D(other);
  }
};

}  // namespace teko
