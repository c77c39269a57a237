#pragma once
// A small world for the hero's tests: a real engine (headless) with the keyboard and the
// interface modules, one scene with a tile-map terrain built from a picture of rows, and the
// hero from its "Player" template standing on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TileShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerRegistry.h"

namespace teko::test {

// Rows top to bottom; '#' solid, '=' one-way (solid from above), '/' a 45-degree slope rising
// to the right, '\' falling to the right, '.' empty. Cell (0, 0) of the bottom row has its
// lower-left corner at the origin; a cell is 2 units.
inline engine::TileGrid gridFrom(const std::vector<std::string>& rows) {
  engine::TileGrid g;
  g.height = int(rows.size());
  g.width = rows.empty() ? 0 : int(rows[0].size());
  g.cellSize = 2;
  g.cells.assign(size_t(g.width * g.height), engine::TileShape::None);
  for (int r = 0; r < g.height; ++r) {
    int y = g.height - 1 - r;
    for (int x = 0; x < g.width && x < int(rows[size_t(r)].size()); ++x) {
      char c = rows[size_t(r)][size_t(x)];
      engine::TileShape s = c == '#'    ? engine::TileShape::Solid
                            : c == '='  ? engine::TileShape::OneWay
                            : c == '/'  ? engine::TileShape::Slope45Up
                            : c == '\\' ? engine::TileShape::Slope45Down
                                        : engine::TileShape::None;
      g.cells[size_t(y * g.width + x)] = s;
    }
  }
  return g;
}

// Speed of a body the hero drives at `v` on ground: the physics step applies the drag of 3 that
// the hero keeps while not falling after the speed is set (v / (1 + 0.02 * 3)).
constexpr float dragged(float v) { return v / 1.06f; }

class PlayerWorld {
 public:
  // `start` is the hero's feet position.
  PlayerWorld(std::vector<std::string> rows, engine::Vec2 start,
              std::function<void(engine::Scene&)> extra = {}) {
    engine::log::setQuiet(true);
    engine::EngineConfig config;
    config.headless = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->addModule(std::make_unique<engine::Input>());
    engine_->addModule(std::make_unique<engine::UiSystem>(*engine_));
    registerPlayer(*engine_);
    GameManager& gm = GameManager::instance();
    gm.mapBoundsMin = -100;  // the left-bound blocker stays out of the way
    gm.mapBoundsMax = 1000;
    gm.cameraWidth = 40;
    engine_->registerScene("PlayerTest", [rows, start, extra](engine::Scene& scene) {
      engine::GameObject& terrain = scene.createObject("Terrain");
      terrain.setTag(std::string(Tags::Physics));
      terrain.setLayer(engine::layer::Default);
      terrain.addComponent<engine::TilemapCollider2D>(gridFrom(rows));
      if (extra) extra(scene);
      scene.instantiate("Player", {start.x, start.y, 0});
    });
    engine_->loadSceneNow("PlayerTest");
    hero = engine_->scene().findComponent<PlayerController>();
    frame();  // the hero starts
  }
  ~PlayerWorld() { engine::log::setQuiet(false); }

  engine::Engine& engine() { return *engine_; }
  engine::Input& input() { return *engine::Input::get(); }

  void frame() { engine_->step(1.0 / 60.0); }
  void frames(int n, const std::function<void()>& each = {}) {
    for (int i = 0; i < n; ++i) {
      frame();
      if (each) each();
    }
  }
  // Runs until the hero stands on ground (at most `limit` frames).
  bool settle(int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      float before = y();
      frame();
      if (hero->feetContact > 0 && std::abs(y() - before) < 0.002f) {
        frames(5);
        return true;
      }
    }
    return false;
  }
  void key(engine::KeyCode k, bool down) { input().injectKey(k, down); }
  void tap(engine::KeyCode k) {
    key(k, true);
    frame();
    key(k, false);
  }

  float x() const { return hero->gameObject().position().x; }
  float y() const { return hero->gameObject().position().y; }
  float vx() const { return hero->velocity().x; }
  float vy() const { return hero->velocity().y; }

  // Centre of a named interface object in canvas units.
  engine::Vec2 canvasCentre(std::string_view name) {
    engine::GameObject* o = engine_->scene().find(name, true);
    if (!o) return {-1, -1};
    auto* rt = o->getComponent<engine::RectTransform>();
    engine::Rect r = rt->canvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void pointer(int id, engine::PointerAction action, engine::Vec2 at) {
    input().injectPointer({id, action, at.x, at.y});
  }

  PlayerController* hero = nullptr;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace teko::test
