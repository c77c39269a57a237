#pragma once
// An engine-wide facility (window, renderer, input, audio) hooked into the frame loop.
#include <filesystem>

union SDL_Event;

namespace engine {

class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Lower runs first in each hook.
  virtual int order() const { return 0; }
  virtual void beginFrame() {}  // before anything of the frame: input
  virtual void handleEvent(const SDL_Event& /*event*/) {}
  virtual void render(Scene& /*active*/, Scene& /*persistent*/) {}
  virtual void endFrame() {}
  virtual void sceneLoaded(Scene& /*scene*/) {}
  virtual void sceneUnloading(Scene& /*scene*/) {}
  // The module that draws answers with a PNG of the last composed frame.
  virtual bool saveScreenshot(const std::filesystem::path& /*file*/) { return false; }
};

}  // namespace engine
