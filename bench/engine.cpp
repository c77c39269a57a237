// The frame loop with 1,000 objects that each have a frame step and a physics step.
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

namespace {

struct Busy : engine::Component {
  float x = 0, v = 1;
  void update() override { x += v * engine::time().deltaTime; }
  void fixedUpdate() override { v = -v * 0.999f + 0.001f; }
};

void BM_FrameLoop1000Objects(benchmark::State& state) {
  engine::log::setQuiet(true);
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) {
    auto& o = e.scene().createObject("o" + std::to_string(i));
    o.setLocalPosition({static_cast<float>(i), 0, 0});
    o.addComponent<Busy>();
  }
  e.step(1.0 / 60);  // starts
  for (auto _ : state) {
    // 0.02 s frames: one physics step and one frame step for every object.
    e.step(0.02);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
