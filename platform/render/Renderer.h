#pragma once
// The engine module that draws: every frame it records the view — cleared to the main camera's
// background colour, the world renderers of both scenes in view (sorted: layer, order, creation),
// then the interface canvases — and compares the recording with the frame on screen. Only a frame
// that differs is drawn and shown; a still picture costs no pixels and no present.
//
// Three ways to draw (see docs/rendering.md):
// - GPU: a hardware renderer with vsync composes the 640x360 view in a texture and scales it into
//   the window, filling only the letterbox bars around it.
// - Software (a window without a GPU, or a software OpenGL): the view is drawn in memory and
//   scaled by whole pixels straight into the window's surface.
// - Headless: the view is drawn in memory, only when a screenshot or a pixel is asked for, so
//   long headless runs cost nothing for drawing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/EngineModule.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Engine;
class Window;

class Renderer : public EngineModule {
 public:
  struct Config {
    // The headless frame size: what the interface takes as the window (a window uses its own).
    int width = 1280, height = 720;
    RenderBackend backend = RenderBackend::Auto;  // with a window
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
  // "gpu", "software" or "headless".
  std::string_view kind() const;
  // The last frame was shown by a present that waits for the display's refresh (vsync).
  bool presentWaitedForDisplay() const;
  // The last frame was shown (false: it matched the frame on screen, or headless).
  bool presentedLastFrame() const;
  // Frames shown so far.
  uint64_t presentCount() const;

  int order() const override { return 100; }
  void handleEvent(const SDL_Event& event) override;
  void render(Scene& active, Scene& persistent) override;
  // A PNG of the composed 640x360 view (one pixel per art pixel).
  bool saveScreenshot(const std::filesystem::path& file) override;

  // Composes one frame of both scenes now and shows it (benchmarks, tests, headless screenshots).
  void composeFrame();
  // RGBA of a view pixel (x right, y down from the top-left) of the last composed frame; tests.
  bool readPixel(int x, int y, unsigned char rgba[4]);
  // RGBA of a window pixel (x right, y down) as last shown; tests of the software window.
  bool readWindowPixel(int x, int y, unsigned char rgba[4]);
  // Where the view was last shown in the window's pixels (x, y, w, h; y down).
  void lastViewport(int out[4]) const;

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
