// Memory that loading every sound effect costs on the mixer's device (the silent driver), against
// the size of the sample data in the files. A clip whose format differs from the device's is
// converted on load, and the mixer keeps the conversion buffer, which is several times the file.
#include "platform/audio/Audio.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"

namespace {

// Large blocks come from mmap and are counted apart from the arena.
size_t heapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_LoadEverySoundEffect(benchmark::State& state) {
  engine::log::setQuiet(true);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine e;
  e.addModule(std::make_unique<engine::Audio>(e));
  std::vector<std::string> names;
  std::uintmax_t fileBytes = 0;
  for (const auto& f :
       std::filesystem::directory_iterator(engine::Resources::defaultAssetDir() / "sounds")) {
    if (f.path().extension() != ".wav") continue;
    names.push_back(f.path().stem().string());
    fileBytes += f.file_size();
  }
  size_t before = 0, after = 0;
  int valid = 0;
  for (auto _ : state) {
    // Clips stay loaded for the whole run, so only the first pass loads anything.
    before = heapInUse();
    for (const auto& n : names) valid += engine::AudioClip::load(n)->valid() ? 1 : 0;
    after = heapInUse();
  }
  state.counters["clips"] = static_cast<double>(valid);
  state.counters["file_MB"] = static_cast<double>(fileBytes) / (1 << 20);
  state.counters["heap_MB"] = static_cast<double>(after - before) / (1 << 20);
}
BENCHMARK(BM_LoadEverySoundEffect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
