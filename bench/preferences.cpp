// The cost of saving the player's data with 20,000 keys (and 5,000 and 80,000, to see how it
// grows): a whole write to disk, and the part of a save the frame loop waits for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"

namespace {
namespace fs = std::filesystem;

struct ScratchFolder {
  fs::path path = fs::temp_directory_path() / ("bench_prefs_" + std::to_string(::getpid()));
  ScratchFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
};

void fill(engine::Preferences& p, int keys) {
  for (int i = 0; i < keys; ++i) {
    const std::string n = std::to_string(i);
    if (i % 3 == 0)
      p.setInt("POINTS" + n, i);
    else if (i % 3 == 1)
      p.setFloat("RATIO" + n, float(i) / 7.f);
    else
      p.setString("NAME" + n, "value " + n);
  }
}

// One change and one complete, synchronous write (serialise, write, fsync, rename).
void BM_SaveToDisk(benchmark::State& state) {
  engine::log::setQuiet(true);
  ScratchFolder dir;
  engine::Preferences p(dir.path / engine::Preferences::kFileName);
  fill(p, int(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    p.setInt("COINS", ++n);
    benchmark::DoNotOptimize(p.writeIfDirty());
  }
}
BENCHMARK(BM_SaveToDisk)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// A frame of an otherwise empty engine that changed one value and starts a save: what the frame
// loop pays. The previous save is finished outside the timing, so that every timed frame starts
// one (frames while a save runs only mark the change).
void BM_FrameThatSaves(benchmark::State& state) {
  engine::log::setQuiet(true);
  ScratchFolder dir;
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path;
  engine::Engine e(cfg);
  fill(e.prefs(), int(state.range(0)));
  e.step(0.02);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.prefs().finishBackgroundWrite();
    e.prefs().setInt("COINS", ++n);
    state.ResumeTiming();
    e.step(0.02);
  }
}
BENCHMARK(BM_FrameThatSaves)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
