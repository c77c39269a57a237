// The software window (the platform's dummy display): a frame that matches the one on screen is
// neither drawn nor shown; the view is scaled by whole pixels with black bars only around it; an
// image's decoded pixels are freed once uploaded.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

using Rgb = std::array<int, 3>;

struct SoftwareWindowTest : ::testing::Test {
  Engine engine;
  Window* window = nullptr;
  Renderer* renderer = nullptr;
  GameObject* camera = nullptr;
  SpriteRenderer* square = nullptr;
  Text* label = nullptr;

  void SetUp() override {
    log::setQuiet(true);
    window = &engine.addModule(std::make_unique<Window>(engine, Window::Config{}));
    ASSERT_TRUE(window->ok());
    Renderer::Config rc;
    rc.backend = RenderBackend::Software;
    renderer = &engine.addModule(std::make_unique<Renderer>(engine, window, rc));
    ASSERT_EQ(renderer->kind(), "software");
    camera = &engine.scene().createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>().backgroundColor = {1, 0, 0, 1};
    camera->setPosition({20, 11.25f, -10});  // the view from (0, 0) to (40, 22.5)
    // A white 1x1-unit square whose lower-left corner is at (10, 10): view pixels 160..175 across,
    // 184..199 down.
    GameObject& sq = engine.scene().createObject("square");
    square = &sq.addComponent<SpriteRenderer>(whiteSprite());
    sq.setPosition({10.5f, 10.5f, 0});
    sq.setLocalScale({1.f / whiteSprite()->size().x, 1.f / whiteSprite()->size().y, 1});
    GameObject& canvas = engine.scene().createObject("HUD");
    canvas.addComponent<Canvas>();
    GameObject& t = engine.scene().createObject("label", &canvas);
    t.addComponent<RectTransform>().sizeDelta = {100, 20};
    label = &t.addComponent<Text>("12");
  }
  void TearDown() override { Screen::setSize(1280, 720); }

  void frame() { engine.step(1.0 / 60); }
  Rgb windowPixel(int x, int y) {
    unsigned char c[4] = {};
    EXPECT_TRUE(renderer->readWindowPixel(x, y, c)) << x << "," << y;
    return {c[0], c[1], c[2]};
  }
};

TEST_F(SoftwareWindowTest, OnlyAFrameThatChangedIsDrawnAndShown) {
  frame();
  ASSERT_EQ(renderer->presentCount(), 1u);
  frame();
  frame();
  EXPECT_EQ(renderer->presentCount(), 1u) << "nothing changed";
  EXPECT_FALSE(renderer->presentedLastFrame());

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the camera moved a pixel",
       [&] {
         camera->setPosition({20 + 1.f / 16, 11.25f, -10});
       }},
      {"a sprite's colour",
       [&] {
         square->setColor({0, 1, 0, 1});
       }},
      // Same length: the new text's texture is as big as the old one and may reuse its memory.
      {"a text", [&] { label->setText("13"); }},
      {"a sprite hidden", [&] { square->setEnabled(false); }},
  };
  uint64_t shown = renderer->presentCount();
  for (const Change& c : changes) {
    c.apply();
    frame();
    EXPECT_EQ(renderer->presentCount(), shown + 1) << c.what;
    frame();
    EXPECT_EQ(renderer->presentCount(), shown + 1) << c.what << ", then still";
    shown = renderer->presentCount();
  }
}

TEST_F(SoftwareWindowTest, TheViewIsScaledByWholePixelsWithBlackBarsAroundIt) {
  frame();
  // 1280x720: 2x, no bars. The square covers window pixels 320..351 across, 368..399 down.
  EXPECT_EQ(windowPixel(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(windowPixel(320, 368), (Rgb{255, 255, 255}));
  EXPECT_EQ(windowPixel(351, 399), (Rgb{255, 255, 255}));
  EXPECT_EQ(windowPixel(319, 368), (Rgb{255, 0, 0}));
  EXPECT_EQ(windowPixel(352, 399), (Rgb{255, 0, 0}));
  EXPECT_EQ(windowPixel(351, 400), (Rgb{255, 0, 0}));

  // 1400x800: still 2x, 60 pixels of bar left and right, 40 above and below.
  SDL_SetWindowSize(window->sdlWindow(), 1400, 800);
  frame();
  std::array<int, 4> v{};
  renderer->lastViewport(v.data());
  EXPECT_EQ(v, (std::array<int, 4>{60, 40, 1280, 720}));
  EXPECT_EQ(Screen::width(), 1400);
  EXPECT_EQ(windowPixel(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(windowPixel(59, 400), (Rgb{0, 0, 0}));
  EXPECT_EQ(windowPixel(60, 40), (Rgb{255, 0, 0}));
  EXPECT_EQ(windowPixel(1339, 759), (Rgb{255, 0, 0}));
  EXPECT_EQ(windowPixel(1340, 400), (Rgb{0, 0, 0}));
  EXPECT_EQ(windowPixel(700, 799), (Rgb{0, 0, 0}));
  EXPECT_EQ(windowPixel(60 + 320, 40 + 368), (Rgb{255, 255, 255}));

  // 700x400: 1x in the middle.
  SDL_SetWindowSize(window->sdlWindow(), 700, 400);
  frame();
  renderer->lastViewport(v.data());
  EXPECT_EQ(v, (std::array<int, 4>{30, 20, 640, 360}));
  EXPECT_EQ(windowPixel(30 + 160, 20 + 184), (Rgb{255, 255, 255}));
  EXPECT_EQ(windowPixel(29, 200), (Rgb{0, 0, 0}));
}

TEST_F(SoftwareWindowTest, AnImagesDecodedPixelsAreFreedOnceUploaded) {
  const SpriteAtlas* atlas = SpriteAtlas::load("heroes");
  ASSERT_NE(atlas, nullptr);
  auto frames = atlas->frames("teko_small_walk");
  ASSERT_FALSE(frames.empty());
  engine.scene()
      .createObject("hero")
      .addComponent<SpriteRenderer>(frames[0])
      .gameObject()
      .setPosition({20, 10, 0});
  frame();
  Texture* t = frames[0]->texture;
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->pixels, nullptr) << "a software renderer draws from the picture's pixels";
  EXPECT_EQ(t->surface, nullptr) << "the decoded file is not kept as a second copy";
  EXPECT_GT(t->width, 0);
  // The in-memory white picture has no file to decode again: it stays.
  EXPECT_NE(whiteSprite()->texture->surface, nullptr);
}

TEST_F(SoftwareWindowTest, SolidCellsOfASeeThroughPictureAreKnownAndDrawAlike) {
  // 32 x 16: the left 16 x 16 cell opaque blue, the right one half see-through (its top rows
  // clear), so the picture as a whole is not opaque.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      Uint8 a = x >= 16 && y < 8 ? 0 : 255;
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 0, 0, 255, a);
    }
  Texture* t = textureFromSurface("two cells", s);
  ASSERT_TRUE(upload(*t, liveRenderer()));
  EXPECT_FALSE(t->opaque);
  struct Cell {
    int x, y, w, h;
    bool solid;
  };
  for (const Cell& c :
       {Cell{0, 0, 16, 16, true}, Cell{16, 8, 16, 8, true}, Cell{16, 0, 16, 16, false},
        Cell{8, 0, 16, 16, false}, Cell{0, 0, 32, 16, false}, Cell{24, 8, 16, 8, false}})
    EXPECT_EQ(opaqueCell(*t, c.x, c.y, c.w, c.h), c.solid) << c.x << "," << c.y;
  // Drawn as one copy or as blends, the square shows the same blue where the picture is solid.
  static Sprite cell;
  cell.texture = t;
  cell.w = cell.h = 16;
  square->setSprite(&cell);
  square->gameObject().setLocalScale({1, 1, 1});
  frame();
  EXPECT_EQ(windowPixel(2 * 168, 2 * 192), (Rgb{0, 0, 255}));
}

}  // namespace
