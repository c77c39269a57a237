// 100 moving platforms (horizontal, vertical and zigzag, a third each) and 100 hazards (spinning
// saws, chains, electric barriers, fire jets and punching gloves, 20 each), all started, in the
// air over a floor of 200 tiles, stepped 1,200 frames at 60 frames a second (20 s of game time,
// 1,000 physics steps) through the engine's frame loop. No hero: everything wakes at once.
//
// The same scene is also built bare: the same bodies and colliders moving at the same speeds
// with none of the game's behaviours. The difference between the two is the time of our own
// code (the platforms' steps and turns, the hazards' controllers, timers, tweens and frame
// animations). Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "enemies/EnemiesRegistry.h"
#include "enemies/EnemyControllerBase.h"
#include "objects/MovingPlatformBase.h"
#include "objects/ObjectsRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TileShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/Camera.h"

namespace {

using namespace engine;

constexpr int kTiles = 200;
constexpr int kPlatforms = 100;
constexpr int kHazardsEach = 20;
constexpr int kFrames = 1200;
constexpr int kSettleFrames = 60;
constexpr double kFrame = 1.0 / 60;

const char* const kPlatformKinds[] = {"MovingPlatformHorizontal", "MovingPlatformVertical",
                                      "MovingPlatformZigZag"};
const char* const kHazardKinds[] = {"Saw", "Chain", "ElectricBarrier", "FireJet", "PunchingGlove"};

void floorAndCamera(Scene& scene) {
  TileGrid g;
  g.width = kTiles;
  g.height = 1;
  g.cellSize = 2;
  g.cells.assign(size_t(kTiles), TileShape::Solid);
  GameObject& floor = scene.createObject("Floor");
  floor.setTag(std::string(teko::Tags::Physics));
  floor.setLayer(layer::Default);
  floor.addComponent<TilemapCollider2D>(g);
  GameObject& cam = scene.createObject("Camera");
  cam.setPosition({float(kTiles), 10, -10});
  cam.addComponent<Camera>();
}

Vec3 platformAt(int i) { return {4.f + float(i) * 3.9f, 8.f + float(i % 4) * 6.f, 0}; }
Vec3 hazardAt(int i) { return {6.f + float(i) * 3.9f, 40.f + float(i % 3) * 8.f, 0}; }

void buildFull(Scene& scene) {
  floorAndCamera(scene);
  for (int i = 0; i < kPlatforms; ++i) scene.instantiate(kPlatformKinds[i % 3], platformAt(i));
  for (int i = 0; i < kHazardsEach * 5; ++i) scene.instantiate(kHazardKinds[i % 5], hazardAt(i));
}

// The same bodies without behaviours: platforms moving at 7 units a second, hazards kinematic
// and still (their motion is our code's).
void buildBare(Scene& scene) {
  floorAndCamera(scene);
  for (int i = 0; i < kPlatforms; ++i) {
    GameObject& o = scene.createObject("Platform");
    o.setPosition(platformAt(i));
    auto& body = o.addComponent<Rigidbody2D>(BodyType::Kinematic);
    o.addComponent<BoxCollider2D>(Vec2{6, 1});
    body.setVelocity(i % 3 == 0 ? Vec2{7, 0} : i % 3 == 1 ? Vec2{0, 7} : Vec2{6, 6});
  }
  for (int i = 0; i < kHazardsEach * 5; ++i) {
    GameObject& o = scene.createObject("Hazard");
    o.setPosition(hazardAt(i));
    o.setLayer(layer::Enemy);
    o.addComponent<Rigidbody2D>(BodyType::Kinematic);
    o.addComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{}, true);
  }
}

void run(benchmark::State& state, void (*build)(Scene&)) {
  log::setQuiet(true);
  int64_t frames = 0;
  int started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    teko::GameManager::instance().cameraWidth = 1e6f;  // everything within reach: all start
    teko::registerEnemies(*engine);
    teko::registerObjects(*engine);
    engine->registerScene("Bench", build);
    engine->loadSceneNow("Bench");
    for (int i = 0; i < kSettleFrames; ++i) engine->step(kFrame);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) engine->step(kFrame);
    frames += kFrames;
    state.PauseTiming();
    started = 0;
    for (auto* p : engine->scene().findAllComponents<teko::MovingPlatformBase>())
      started += p->started;
    for (auto* e : engine->scene().findAllComponents<teko::EnemyControllerBase>())
      started += e->started;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["started"] = started;  // of the 200, in the full scene
  state.counters["time_per_frame"] =
      benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}

void BM_PlatformsAndHazards(benchmark::State& state) { run(state, buildFull); }
void BM_PlatformsAndHazardsBare(benchmark::State& state) { run(state, buildBare); }

BENCHMARK(BM_PlatformsAndHazards)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlatformsAndHazardsBare)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
