#pragma once
// The whole game in the test's own process on the enemies' arena map (flat ground, a gap and a
// wall) or on one of this folder's maps, with helpers to place blocks and items from their
// templates and to make the hero jump into them.
#include <string>

#include "core/Enums.h"
#include "objects/BonusBlock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::blocktest {

using enemytest::EnemyWorld;
using enemytest::kGroundY;
using enemytest::kHeroStartX;

inline const std::filesystem::path kBlockMaps =
    std::filesystem::path(TEKO_TEST_DIR) / "blocks" / "maps";

// A block whose bottom is this high over the ground: the small hero walks under it and reaches
// it with a jump.
constexpr float kBlockBottomOverGround = 4;
constexpr float kBlockCentreY = kGroundY + kBlockBottomOverGround + 1;

class BlockWorld : public EnemyWorld {
 public:
  BlockWorld() = default;
  explicit BlockWorld(const std::string& map) : EnemyWorld(map) {}

  engine::GameObject& place(const std::string& name, engine::Vec2 at) {
    return *engine().scene().instantiate(name, {at.x, at.y, 0});
  }
  // A bonus block over the hero's reach, releasing `type`.
  BonusBlock& bonusBlock(float x, Enums::BonusType type, const char* name = "Block_Bonus") {
    auto* b = place(name, {x, kBlockCentreY}).getComponent<BonusBlock>();
    b->type = type;
    return *b;
  }
  // Live objects of that name (an instantiated template is named after it).
  int count(std::string_view name) {
    int n = 0;
    forEach(name, [&](engine::GameObject&) { ++n; });
    return n;
  }
  engine::GameObject* first(std::string_view name) {
    engine::GameObject* found = nullptr;
    forEach(name, [&](engine::GameObject& o) {
      if (!found) found = &o;
    });
    return found;
  }
  // The hero rises into the block over x from just under it, its head already in the block's
  // hit area (the head hits only while the hero is not falling).
  void hitFromBelow(float x, float blockCentreY = kBlockCentreY) {
    const float height = hero()->coll ? hero()->coll->bounds().h : 2;
    teleport({x, blockCentreY - 1 - height - 0.35f});
    hero()->setVelocity({0, 8});
    frames(3);
  }
  // The hero stands under x and jumps (held for a quarter second), then lands again.
  void jumpUnder(float x) {
    teleport({x, kGroundY + 0.05f});
    frames(10);
    key(engine::key::Space, true);
    frames(15);
    key(engine::key::Space, false);
    frames(60);
  }

 private:
  template <typename Fn>
  void forEach(std::string_view name, Fn&& fn) {
    std::vector<engine::GameObject*> todo;
    for (auto& r : engine().scene().roots()) todo.push_back(r.get());
    while (!todo.empty()) {
      engine::GameObject* o = todo.back();
      todo.pop_back();
      if (o->isDestroyed()) continue;
      if (o->name() == name) fn(*o);
      for (auto& c : o->children()) todo.push_back(c.get());
    }
  }
};

}  // namespace teko::blocktest
