#pragma once
// The whole game in the test's own process on one of the enemy test maps (tests/enemies/maps),
// with helpers to place enemies from their templates and to move the hero.
#include <string>

#include "core/CameraFollowPlayer.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/flow/FlowWorld.h"

namespace teko::enemytest {

using flowtest::FlowWorld;

inline const std::filesystem::path kEnemyMaps =
    std::filesystem::path(TEKO_TEST_DIR) / "enemies" / "maps";
inline const std::filesystem::path kShowcase = std::filesystem::path(TEKO_TEST_DIR).parent_path() /
                                               "assets" / "Levels_Showcase" / "enemies_basic.tmj";

constexpr float kGroundY = 4;  // the top of the maps' ground
constexpr float kHeroStartX = 16;

class EnemyWorld : public FlowWorld {
 public:
  explicit EnemyWorld(const std::string& map = "arena.tmj")
      : FlowWorld(map.find('/') == std::string::npos ? (kEnemyMaps / map).string() : map) {}

  // Past the banner, the hero standing still at its start.
  bool ready() {
    if (!playing()) return false;
    return until(
        [&] {
          auto* h = hero();
          return h && h->feetContact > 0 && std::abs(h->velocity().y) < 0.01f;
        },
        200);
  }

  // An enemy from its template with its picture standing on the ground at x (every plain enemy
  // is 2 units high but the crawler, 1.5).
  EnemyControllerBase& spawn(const std::string& name, float x, float height = 2) {
    engine::GameObject* o = engine().scene().instantiate(name, {x, kGroundY + height / 2, 0});
    return *o->getComponent<EnemyControllerBase>();
  }

  void teleport(engine::Vec2 to) {
    hero()->gameObject().setPosition({to.x, to.y, 0});
    hero()->setVelocity({0, 0});
    if (CameraFollowPlayer* c = gm().cameraFollowPlayer.get()) c->fixedCameraFollow();
  }

  bool alive(uint64_t id) {
    engine::GameObject* o = engine().scene().findById(id);
    return o && !o->isDestroyed();
  }
};

inline float xOf(const EnemyControllerBase& e) { return e.gameObject().position().x; }

}  // namespace teko::enemytest
