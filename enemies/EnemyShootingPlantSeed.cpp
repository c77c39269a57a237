/*
 * Pushes two bodies apart once, then destroys its own object when they are gone or out of view.
 * awake() picks the force, the first unpaused update() applies it and later ones watch the seeds.
 */
#include "enemies/EnemyShootingPlantSeed.h"

#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyShootingPlantSeed::awake() {
  if (seeds.empty())
    for (auto& child : gameObject().children()) seeds.emplace_back(child.get());
  // The push is a force over one physics step: this makes it the same impulse at any step.
  const float a = 0.003f / engine::time().fixedDeltaTime;
  // At a step of 0.02 s `a` is 0.15, so x lies in 15 to 37.5 and y in 60 to 90.
  initForce = {engine::random().range(a * 100, a * 250), engine::random().range(a * 400, a * 600)};
}

void EnemyShootingPlantSeed::update() {
  if (engine::time().timeScale == 0) return;
  if (!shooted) {
    shooted = true;
    for (size_t i = 0; i < seeds.size() && i < 2; ++i)
      if (engine::GameObject* s = seeds[i].get())
        if (auto* body = s->getComponent<engine::Rigidbody2D>())
          body->addRelativeForce({i == 0 ? initForce.x : -initForce.x, initForce.y});
    return;
  }
  bool anyVisible = false, anyLeft = false;
  for (const ObjectLink& l : seeds)
    if (engine::GameObject* s = l.get()) {
      anyLeft = true;
      if (auto* r = s->getComponent<engine::SpriteRenderer>(); r && r->isVisible())
        anyVisible = true;
    }
  // Being out of view counts only after a seed was seen, or seeds not yet drawn would end it at
  // once.
  if (anyVisible) seen_ = true;
  if (!anyLeft || (seen_ && !anyVisible)) scene().destroy(gameObject());
}

}  // namespace teko
