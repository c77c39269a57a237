/*
 * Keeps its own body static and polls the controller found on `stone` or on itself, then releases
 * the body when that controller has started.
 */
#include "enemies/EnemyRollingStone.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

void EnemyRollingStone::start() {
  engine::GameObject& holder = stone ? *stone : gameObject();
  base_ = holder.getComponent<EnemyControllerBase>();
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setBodyType(engine::BodyType::Static);
}

void EnemyRollingStone::update() {
  // `rolling_` makes the release a single event.
  if (rolling_ || !base_ || !base_->started) return;
  rolling_ = true;
  if (auto* body = getComponent<engine::Rigidbody2D>())
    body->setBodyType(engine::BodyType::Dynamic);
}

}  // namespace teko
