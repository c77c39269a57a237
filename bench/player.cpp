// The hero's cost per physics step while it walks back and forth over slopes (two or three ray
// casts a step on ground, plus the contacts of its sensors).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TileShape.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TilemapCollider2D.h"
#include "player/PlayerRegistry.h"

namespace {

engine::TileGrid hills() {
  engine::TileGrid g;
  g.width = 64;
  g.height = 8;
  g.cells.assign(size_t(g.width * g.height), engine::TileShape::None);
  auto set = [&](int x, int y, engine::TileShape s) { g.cells[size_t(y * g.width + x)] = s; };
  for (int x = 0; x < g.width; ++x) set(x, 0, engine::TileShape::Solid);
  // A row of one-tile bumps: up, flat, down, flat.
  for (int x = 2; x + 3 < g.width; x += 4) {
    set(x, 1, engine::TileShape::Slope45Up);
    set(x + 1, 1, engine::TileShape::Solid);
    set(x + 2, 1, engine::TileShape::Slope45Down);
  }
  return g;
}

void BM_HeroWalkingOverSlopes(benchmark::State& state) {
  engine::log::setQuiet(true);
  engine::EngineConfig config;
  config.headless = true;
  engine::Engine e(config);
  auto& input = e.addModule(std::make_unique<engine::Input>());
  teko::registerPlayer(e);
  teko::GameManager::instance().mapBoundsMin = -100;
  e.registerScene("Bench", [](engine::Scene& s) {
    engine::GameObject& t = s.createObject("Terrain");
    t.setTag(std::string(teko::Tags::Physics));
    t.setLayer(engine::layer::Default);
    t.addComponent<engine::TilemapCollider2D>(hills());
    s.instantiate("Player", {6, 4, 0});
  });
  e.loadSceneNow("Bench");
  for (int i = 0; i < 60; ++i) e.step(1.0 / 60.0);
  bool right = true;
  int frame = 0;
  input.injectKey(engine::key::Right, true);
  for (auto _ : state) {
    e.step(1.0 / 60.0);
    if (++frame % 480 == 0) {  // turn around before the end of the row
      input.injectKey(right ? engine::key::Right : engine::key::Left, false);
      right = !right;
      input.injectKey(right ? engine::key::Right : engine::key::Left, true);
    }
  }
  state.SetItemsProcessed(state.iterations());
  engine::log::setQuiet(false);
}
BENCHMARK(BM_HeroWalkingOverSlopes);

}  // namespace
