// 500 dynamic boxes dropped in two layers onto a floor of 200 tiles, stepped 1,000 times (20 s of
// game time) through the engine's frame loop: sync, simulation, write-back and contact delivery.
// Goal: at least 2,000 steps a second on one core. The second case keeps every body awake, the
// worst case for levels where nothing comes to rest.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TileShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {

using namespace engine;

constexpr int kBoxes = 500;
constexpr int kTiles = 200;
constexpr int kSteps = 1000;

void build(Scene& scene, bool allowSleep) {
  TileGrid g;
  g.width = kTiles;
  g.height = 1;
  g.cells.assign(kTiles, TileShape::Solid);
  scene.createObject("Floor").addComponent<TilemapCollider2D>(g);
  for (int i = 0; i < kBoxes; ++i) {
    GameObject& o = scene.createObject("Box");
    // Two layers, 1.5 units apart: the upper ones land on the lower ones.
    float x = 2.f + (i % (kBoxes / 2)) * 1.5f + (i >= kBoxes / 2 ? 0.4f : 0.f);
    float y = i >= kBoxes / 2 ? 5.f : 3.f;
    o.setPosition({x, y, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setSleepingAllowed(allowSleep);
    o.addComponent<BoxCollider2D>(Vec2{1, 1});
  }
}

void stepBoxes(benchmark::State& state, bool allowSleep) {
  log::setQuiet(true);
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    build(engine->scene(), allowSleep);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) engine->step(0.02);
    steps += kSteps;
    state.PauseTiming();
    benchmark::DoNotOptimize(engine->scene().extension<PhysicsWorld>().touchingPairCount());
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_BoxesOnTileFloor(benchmark::State& state) { stepBoxes(state, true); }
void BM_BoxesOnTileFloorNeverSleeping(benchmark::State& state) { stepBoxes(state, false); }

BENCHMARK(BM_BoxesOnTileFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BoxesOnTileFloorNeverSleeping)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

// Static triggers stacked on one spot (a level file with thousands of coins in one place), a body
// falling through them onto a floor: the first step takes the triggers up, 50 steps in all.
// Goal: 10,000 of them (as many objects as a level may hold) in under 0.5 s, the cost no longer
// growing with the square of their number (it was 2.7 s and 600 MB while Box2D's broad phase
// paired every trigger with every other; 30,000 ran out of memory).
void BM_StackedStaticTriggers(benchmark::State& state) {
  log::setQuiet(true);
  const int triggers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    Scene& scene = engine->scene();
    TileGrid g;
    g.width = 20;
    g.height = 1;
    g.cells.assign(20, TileShape::Solid);
    scene.createObject("Floor").addComponent<TilemapCollider2D>(g);
    for (int i = 0; i < triggers; ++i) {
      GameObject& coin = scene.createObject("Coin");
      coin.setPosition({10, 4, 0});
      coin.addComponent<BoxCollider2D>(Vec2{1.2f, 1.2f}, Vec2{}, true);
    }
    GameObject& hero = scene.createObject("Hero");
    hero.setPosition({10, 8, 0});
    hero.addComponent<Rigidbody2D>();
    hero.addComponent<BoxCollider2D>(Vec2{1, 2});
    state.ResumeTiming();
    for (int i = 0; i < 50; ++i) engine->step(0.02);
    state.PauseTiming();
    benchmark::DoNotOptimize(scene.extension<PhysicsWorld>().touchingPairCount());
    engine.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StackedStaticTriggers)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
