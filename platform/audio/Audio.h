#pragma once
// The audio module: opens the mixer (SDL2_mixer; the dummy driver in headless runs), advances
// every audio source once a frame and keeps their channels at source volume x master volume.
// Without a working sound device the game runs silent (one log line).
#include <memory>

#include "platform/EngineModule.h"

namespace engine {

class Engine;

class Audio : public EngineModule {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio* get();
  // The mixer is open (sound is heard, or mixed into the dummy device).
  bool ok() const { return open_; }

  int order() const override { return 50; }
  void endFrame() override;
  void sceneUnloading(Scene& scene) override;

 private:
  Engine& engine_;
  bool open_ = false;
};

}  // namespace engine
