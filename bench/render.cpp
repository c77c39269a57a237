// One composed frame (world and interface) in the software renderer: a 200x30 tile map (the view
// shows 20x12 of it), 300 sprites from the hero atlas, a background strip and a HUD of texts and
// images. BM_RenderFrame draws the 640x360 view in memory (headless); BM_WindowFrame draws it and
// shows it in a 1280x720 window (the platform's dummy display), the 2x upscale included, as a
// machine without a GPU plays. Goals: under 4 ms a frame; a still frame (nothing changed) under
// 0.2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// The platform's display-less video driver, so a window opens anywhere.
bool useDummyVideo() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return true;
}

struct Level {
  Engine engine;
  Window* window = nullptr;
  Renderer* renderer = nullptr;
  GameObject* camera = nullptr;
  Text* score = nullptr;

  // `fullMap`: every cell holds a tile (the worst case), else a level-like ground and scatter.
  // `windowed`: a 1280x720 window drawn by the software path.
  explicit Level(bool fullMap, bool windowed = false) {
    log::setQuiet(true);
    if (windowed && useDummyVideo()) {
      Window::Config wc;
      window = &engine.addModule(std::make_unique<Window>(engine, wc));
    }
    Renderer::Config rc;
    rc.backend = RenderBackend::Software;
    renderer = &engine.addModule(std::make_unique<Renderer>(engine, window, rc));
    Scene& s = engine.scene();
    camera = &s.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    camera->setPosition({40, 11.25f, -10});

    const TileSet* tiles = TileSet::load("World_1");
    auto& map = s.createObject("Ground").addComponent<Tilemap>(tiles, 200, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x)
        if (fullMap || y < 3 || (x + y) % 7 == 0)
          map.setTile(x, y, (x * 7 + y) % tiles->tileCount());

    const Sprite* back = SpriteAtlas::load("backgrounds_World_1_back")->find("World_1_back");
    if (back) {
      auto& r = s.createObject("Back").addComponent<SpriteRenderer>(back);
      r.setSortingLayer("Background");
      r.gameObject().setPosition({40, 11.25f, 0});
    }
    auto frames = SpriteAtlas::load("heroes")->frames("teko_small_walk");
    for (int i = 0; i < 300; ++i) {
      GameObject& o = s.createObject("sprite");
      // Spread over the view and around it, some mirrored.
      o.setPosition({20.f + (i * 37 % 420) / 10.f, 3.f + (i * 53 % 170) / 10.f, 0});
      if (i % 3 == 0) o.setLocalEulerAngles({0, 180, 0});
      o.addComponent<SpriteRenderer>(frames.empty() ? whiteSprite() : frames[i % frames.size()]);
    }

    GameObject& canvas = s.createObject("HUD");
    canvas.addComponent<Canvas>();
    const char* labels[] = {"Coins: 120", "Score: 004500", "Time: 245", "World 1-3", "x 5"};
    for (int i = 0; i < 5; ++i) {
      GameObject& t = s.createObject("text", &canvas);
      auto& rt = t.addComponent<RectTransform>();
      rt.setAnchor({0, 1});
      rt.pivot = {0, 1};
      rt.sizeDelta = {120, 20};
      t.setLocalPosition({10.f + i * 125, -8, 0});
      auto& text = t.addComponent<Text>(labels[i]);
      text.outline = true;
      if (i == 1) score = &text;
    }
    for (int i = 0; i < 6; ++i) {  // on-screen pad and buttons
      GameObject& b = s.createObject("button", &canvas);
      auto& rt = b.addComponent<RectTransform>();
      rt.setAnchor({i < 3 ? 0.f : 1.f, 0});
      rt.sizeDelta = {48, 48};
      b.setLocalPosition({i < 3 ? 40.f + i * 56 : -40.f - (i - 3) * 56, 40, 0});
      b.addComponent<Image>().setColor({1, 1, 1, 0.65f});
    }
    engine.step(1.0 / 60);
    renderer->composeFrame();  // uploads textures and renders the texts once
    if (const char* shot = std::getenv("TEKO_BENCH_SCREENSHOT")) renderer->saveScreenshot(shot);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Level level(state.range(0) != 0);
  float x = 40;
  for (auto _ : state) {
    // The camera scrolls to and fro over the crowd, as in play: different tiles every frame.
    x += 0.25f;
    if (x > 44) x = 36;
    level.camera->setPosition({x, 11.25f, -10});
    level.renderer->composeFrame();
  }
  state.counters["tiles"] = static_cast<double>(level.renderer->lastFrameStats().tiles);
  state.counters["renderers"] = static_cast<double>(level.renderer->lastFrameStats().renderers);
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->ArgName("fullMap")->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
  Level level(state.range(0) != 0, true);
  float x = 40;
  int frame = 0;
  for (auto _ : state) {
    x += 0.25f;
    if (x > 44) x = 36;
    level.camera->setPosition({x, 11.25f, -10});
    // The score changes now and then, as in play: a new text texture.
    if (++frame % 30 == 0) level.score->setText("Score: " + std::to_string(frame));
    level.renderer->composeFrame();
  }
  state.counters["presents"] = static_cast<double>(level.renderer->presentCount());
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->ArgName("fullMap")->Unit(benchmark::kMillisecond);

// Nothing moves (a still menu): the frame is recorded and compared, and nothing is drawn.
void BM_StillWindowFrame(benchmark::State& state) {
  Level level(false, true);
  for (auto _ : state) level.renderer->composeFrame();
  state.counters["presents"] = static_cast<double>(level.renderer->presentCount());
}
BENCHMARK(BM_StillWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
