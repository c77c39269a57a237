/*
 * Sets a group's bullets falling once the group starts.
 */
#include "enemies/Boss_7_Bullet_Controller.h"

#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

void Boss_7_Bullet_Controller::start() {
  if (bullets.empty())
    for (auto& c : gameObject().children()) bullets.emplace_back(c.get());
  for (const ObjectLink& l : bullets)
    if (engine::GameObject* b = l.get())
      if (auto* body = b->getComponent<engine::Rigidbody2D>()) {
        // The volley's bullets are built kinematic, and a kinematic body ignores gravity.
        body->setBodyType(engine::BodyType::Dynamic);
        body->setGravityScale(1);
      }
}

}  // namespace teko
