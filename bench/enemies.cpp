// 300 awake walking enemies (the "Walker" template) on a floor of 200 tiles with a low hill every
// 10 tiles (45-degree slopes up and down), stepped 1,000 frames of one physics step each (20 s
// of game time) through the engine's frame loop: the enemies' walking (the engine's walking
// motion), their ledge and slope checks, turning at one another, their walk animations, the
// physics and the contacts. No hero: every enemy wakes at once and keeps walking. Goal: at least
// 2,000 frames a second on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "enemies/EnemiesRegistry.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TileShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {

using namespace engine;

constexpr int kEnemies = 300;
constexpr int kTiles = 200;
constexpr int kFrames = 1000;
constexpr int kSettleFrames = 50;
constexpr double kFrame = 0.02;  // one physics step a frame

// Two rows: solid ground, and over it a hill of one tile every 10 tiles.
TileGrid floorWithHills() {
  TileGrid g;
  g.width = kTiles;
  g.height = 2;
  g.cellSize = 2;
  g.cells.assign(size_t(kTiles * 2), TileShape::None);
  for (int x = 0; x < kTiles; ++x) {
    g.cells[size_t(x)] = TileShape::Solid;
    const int k = x % 10;
    TileShape top = k == 3               ? TileShape::Slope45Up
                    : (k == 4 || k == 5) ? TileShape::Solid
                    : k == 6             ? TileShape::Slope45Down
                                         : TileShape::None;
    g.cells[size_t(kTiles + x)] = top;
  }
  return g;
}

void build(Scene& scene) {
  GameObject& floor = scene.createObject("Floor");
  floor.setTag(std::string(teko::Tags::Physics));
  floor.setLayer(layer::Default);
  floor.addComponent<TilemapCollider2D>(floorWithHills());
  const float spacing = float(kTiles * 2 - 8) / kEnemies;
  for (int i = 0; i < kEnemies; ++i)
    scene.instantiate("Walker", {4.f + float(i) * spacing, 6.f, 0});
}

// The scene settled, with every enemy awake; `prepare` may change it before the timing.
std::unique_ptr<Engine> settledScene(void (*prepare)(Scene&) = nullptr) {
  auto engine = std::make_unique<Engine>();
  teko::GameManager::instance().cameraWidth = 40;
  teko::registerEnemies(*engine);
  engine->registerScene("Bench", build);
  engine->loadSceneNow("Bench");
  if (prepare) prepare(engine->scene());
  for (int i = 0; i < kSettleFrames; ++i) engine->step(kFrame);
  return engine;
}

void walk(benchmark::State& state, void (*prepare)(Scene&)) {
  log::setQuiet(true);
  int64_t frames = 0;
  int walking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = settledScene(prepare);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) engine->step(kFrame);
    frames += kFrames;
    state.PauseTiming();
    walking = 0;
    for (auto* e : engine->scene().findAllComponents<teko::EnemyControllerBase>())
      walking += e->started && !e->paused && !e->isDead();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["walking_at_end"] = walking;
}

void BM_WalkingEnemies(benchmark::State& state) { walk(state, nullptr); }

// The same walkers simulated by Box2D's solver, as they were before the walking motion: their
// slope, ledge and wall rays are cast again.
void simulated(Scene& scene) {
  for (auto* r : scene.findAllComponents<Rigidbody2D>()) r->setWalkingMotion(false);
}
void BM_WalkingEnemiesSimulated(benchmark::State& state) { walk(state, simulated); }

// As before the sensors left out plain terrain and one another: every sensor touches the tiles
// under it and its neighbours' sensors.
void sensorsMeetEverything(Scene& scene) {
  for (auto* c : scene.findAllComponents<BoxCollider2D>())
    if (c->isTrigger()) c->skipContacts("", "");
}
void BM_WalkingEnemiesSensorsMeetEverything(benchmark::State& state) {
  walk(state, sensorsMeetEverything);
}

// The walkers' slope ray (terrain only, through the terrain tree) against the same ray with a
// mask that also names an empty layer (through the broad phase, with its 600 enemy boxes).
void rays(benchmark::State& state, LayerMask mask) {
  log::setQuiet(true);
  auto engine = settledScene();
  std::vector<Vec2> from;
  for (auto* e : engine->scene().findAllComponents<teko::EnemyControllerBase>())
    from.push_back(e->centre());
  int64_t n = 0, hits = 0;
  for (auto _ : state)
    for (Vec2 p : from) {
      hits += Physics2D::raycast({p.x - 0.75f, p.y}, {0, -1}, 4, mask).has_value();
      ++n;
    }
  state.counters["rays_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.counters["hit_share"] = n ? double(hits) / double(n) : 0;
}
void BM_TerrainRays(benchmark::State& state) { rays(state, layerBit(layer::Default)); }
void BM_TerrainRaysThroughTheBroadPhase(benchmark::State& state) {
  rays(state, layerBit(layer::Default) | layerBit(layer::Water));
}

BENCHMARK(BM_WalkingEnemies)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WalkingEnemiesSimulated)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WalkingEnemiesSensorsMeetEverything)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_TerrainRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainRaysThroughTheBroadPhase)->Unit(benchmark::kMicrosecond);

}  // namespace
