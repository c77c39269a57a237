#pragma once
// The engine module that draws: every frame it clears the view to the main camera's background
// colour, draws the world renderers of both scenes in view (sorted: layer, order, creation), then
// the interface canvases, and shows the result in the window (integer scaled, letterboxed).
// With a window it uses a hardware renderer with vsync when there is one, else software; headless
// it draws in software onto a memory surface (no display needed), composing only when a
// screenshot is asked for, so long headless runs cost nothing for drawing.
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/EngineModule.h"

namespace engine {

class Engine;
class Window;

class Renderer : public EngineModule {
 public:
  struct Config {
    // The headless frame size (a window uses its own size).
    int width = 1280, height = 720;
  };
  // `window` null: headless.
  Renderer(Engine& engine, Window* window, Config config);
  Renderer(Engine& engine, Window* window) : Renderer(engine, window, Config{}) {}
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The engine's renderer, or nullptr.
  static Renderer* get();
  bool ok() const;
  bool hardware() const;

  int order() const override { return 100; }
  void handleEvent(const SDL_Event& event) override;
  void render(Scene& active, Scene& persistent) override;
  // A PNG of the composed 640x360 view (one pixel per art pixel).
  bool saveScreenshot(const std::filesystem::path& file) override;

  // Composes one frame of both scenes now and shows it (benchmarks, tests, headless screenshots).
  void composeFrame();
  // RGBA of a view pixel (x right, y down from the top-left) of the last composed frame; tests.
  bool readPixel(int x, int y, unsigned char rgba[4]);

  struct Stats {
    size_t renderers = 0;  // world renderers drawn
    size_t tiles = 0;      // tiles drawn
    size_t widgets = 0;    // interface graphics drawn
  };
  const Stats& lastFrameStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
