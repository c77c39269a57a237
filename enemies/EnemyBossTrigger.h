#pragma once
// The jumping boss's feet: a trigger child that passes every collider entering it to the boss.
#include "core/SceneLink.h"
#include "enemies/EnemyBoss2.h"
#include "platform/Component.h"

namespace teko {

class EnemyBossTrigger : public engine::Component {
 public:
  SceneLink<EnemyBoss2> mainEnemy;

  void awake() override {
    if (engine::GameObject* p = gameObject().parent()) mainEnemy = p->getComponent<EnemyBoss2>();
  }
  void onTriggerEnter(engine::Collider2D& other) override {
    if (EnemyBoss2* boss = mainEnemy.get()) boss->TriggerEnter2D(other);
  }
};

}  // namespace teko
