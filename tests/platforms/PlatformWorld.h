#pragma once
// The whole game on the enemy tests' flat arena (tests/enemies/maps/arena.tmj), with helpers to
// place platforms from their templates and to stand the hero on one.
#include <string>

#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"
#include "platform/render/MotionSmoothing.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::platformtest {

using enemytest::EnemyWorld;
using enemytest::kGroundY;
using enemytest::kHeroStartX;

class PlatformWorld : public EnemyWorld {
 public:
  engine::GameObject& place(const std::string& name, engine::Vec2 at) {
    return *engine().scene().instantiate(name, {at.x, at.y, 0});
  }

  // Drops the hero onto the platform's top, a little right of its centre, and waits until it
  // stands there.
  bool standOn(engine::GameObject& platform, float dx = 0.5f) {
    const engine::Vec3 p = platform.position();
    teleport({p.x + dx, p.y + 1.5f});
    frames(3);  // the feet leave the ground they stood on
    if (!until([&] { return hero()->feetContact > 0; }, 300)) return false;
    frames(5);  // settled
    return hero()->feetContact > 0;
  }

  float heroX() { return hero()->gameObject().position().x; }
  float heroY() { return hero()->gameObject().position().y; }
};

// Where an object is drawn this frame: a smoothed body between its last two physics steps.
inline engine::Vec2 drawn(engine::Engine& e, const engine::GameObject& o) {
  engine::Vec2 p = o.position().xy();
  if (auto* m = o.getComponent<engine::MotionSmoothing>())
    p = p + m->drawOffset(e.time().fixedStepAlpha);
  return p;
}

}  // namespace teko::platformtest
