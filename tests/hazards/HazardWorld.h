#pragma once
// The whole game on the enemy tests' flat arena or on one of the hazard test maps
// (tests/hazards/maps), with a helper to place hazards from their templates.
#include <string>

#include "platform/GameObject.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::hazardtest {

using enemytest::EnemyWorld;
using enemytest::kGroundY;
using enemytest::kHeroStartX;

inline const std::filesystem::path kHazardMaps =
    std::filesystem::path(TEKO_TEST_DIR) / "hazards" / "maps";

class HazardWorld : public EnemyWorld {
 public:
  HazardWorld() = default;
  explicit HazardWorld(const std::string& map) : EnemyWorld((kHazardMaps / map).string()) {}

  engine::GameObject& place(const std::string& name, engine::Vec2 at) {
    return *engine().scene().instantiate(name, {at.x, at.y, 0});
  }
  engine::GameObject* named(std::string_view name) { return engine().scene().find(name, true); }
};

}  // namespace teko::hazardtest
