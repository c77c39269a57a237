// The water's cost per frame: ten water areas of 40 surface segments (80 units wide) on screen,
// each taking one spring step, the eight spreading passes and the rebuild of its line and mesh,
// with ripples running. Goal: under 0.3 ms a frame for all ten.
#include <benchmark/benchmark.h>

#include <vector>

#include "objects/Water.h"
#include "platform/Engine.h"

namespace {

constexpr int kAreas = 10;
constexpr float kWidth = 80;  // 40 segments

void BM_TenWaterAreasSpringStepAndMesh(benchmark::State& state) {
  engine::log::setQuiet(true);
  engine::EngineConfig config;
  config.headless = true;
  engine::Engine e(config);
  std::vector<teko::Water*> waters;
  e.registerScene("Bench", [&](engine::Scene& s) {
    for (int i = 0; i < kAreas; ++i) {
      engine::GameObject& o = s.createObject("Water");
      const float left = float(i) * (kWidth + 4);
      o.setPosition({left + kWidth / 2, 5, 0});
      auto& w = o.addComponent<teko::Water>();
      w.animateIdle = false;
      w.visible = true;
      w.init(left, kWidth, 10, 0, false);
      waters.push_back(&w);
    }
  });
  e.loadSceneNow("Bench");
  if (waters.size() != size_t(kAreas) || waters[0]->edgeC != 40) {
    state.SkipWithError("the water areas were not built as asked");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // A body falls into one of the areas every few frames, so the surfaces never settle.
    if (frame++ % 7 == 0) {
      teko::Water* w = waters[size_t(frame % kAreas)];
      w->Splash(w->left + float(frame % 80), -0.3f);
    }
    for (teko::Water* w : waters) w->simulate();
    benchmark::DoNotOptimize(waters[0]->ypositions.data());
  }
  state.SetItemsProcessed(state.iterations() * kAreas);
}
BENCHMARK(BM_TenWaterAreasSpringStepAndMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
