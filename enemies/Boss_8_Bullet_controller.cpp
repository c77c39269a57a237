/*
 * Spawns one object from a named template on start, and nothing when the name is empty or
 * unregistered.
 */
#include "enemies/Boss_8_Bullet_controller.h"

#include "platform/Engine.h"

namespace teko {

void Boss_8_Bullet_controller::start() {
  if (bullet.empty() || !engine().hasTemplate(bullet)) return;
  const engine::Vec2 at = position.value_or(gameObject().position().xy());
  scene().instantiate(bullet, {at.x, at.y, 0});
}

}  // namespace teko
