// The cost of saving the player's data with 20,000 keys: a whole write to disk, and the part of a
// save that the frame loop waits for (a frame that changed one value).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 20000;

struct ScratchFolder {
  fs::path path = fs::temp_directory_path() / ("bench_prefs_" + std::to_string(::getpid()));
  ScratchFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
};

void fill(engine::Preferences& p) {
  for (int i = 0; i < kKeys; ++i) {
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
void BM_SaveToDisk20000Keys(benchmark::State& state) {
  engine::log::setQuiet(true);
  ScratchFolder dir;
  engine::Preferences p(dir.path / engine::Preferences::kFileName);
  fill(p);
  int n = 0;
  for (auto _ : state) {
    p.setInt("COINS", ++n);
    benchmark::DoNotOptimize(p.writeIfDirty());
  }
}
BENCHMARK(BM_SaveToDisk20000Keys)->Unit(benchmark::kMillisecond);

// A frame of an otherwise empty engine that changed one value: what the frame loop pays.
void BM_FrameThatSaves20000Keys(benchmark::State& state) {
  engine::log::setQuiet(true);
  ScratchFolder dir;
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path;
  engine::Engine e(cfg);
  fill(e.prefs());
  e.step(0.02);
  int n = 0;
  for (auto _ : state) {
    e.prefs().setInt("COINS", ++n);
    e.step(0.02);
  }
}
BENCHMARK(BM_FrameThatSaves20000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
