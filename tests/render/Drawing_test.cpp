// What ends up on screen: draw order, tile maps, sprites and their mirroring, tints and the
// screenshot of a small scene, read back at known pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/RenderFixture.h"

using namespace engine;
using rendertest::rgb;

namespace {

struct DrawingTest : rendertest::RenderFixture {
  // A white square of `size` units at (x, y) (its centre), tinted.
  SpriteRenderer& square(Vec2 at, Color c, float size = 2) {
    GameObject& o = engine.scene().createObject("square");
    o.setPosition({at.x, at.y, 0});
    o.setLocalScale({size, size, 1});
    auto& r = o.addComponent<SpriteRenderer>(whiteSprite());
    r.setColor(c);
    return r;
  }
};

TEST_F(DrawingTest, ClearsToTheCameraBackground) {
  camera->backgroundColor = Color::rgba8(10, 20, 30);
  frame();
  EXPECT_EQ(pixel(5, 5), rgb(10, 20, 30));
  EXPECT_EQ(pixel(639, 359), rgb(10, 20, 30));
}

// Layer first, then order, then creation: the later one wins a tie.
TEST_F(DrawingTest, SortingLayerThenOrderThenCreation) {
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;  // A is made first
  };
  const Case cases[] = {
      {"same layer and order: later on top", "Default", 0, "Default", 0, false},
      {"higher order on top", "Default", 5, "Default", 1, true},
      {"higher layer beats higher order", "Foreground", -10, "Default", 50, true},
      {"background under default", "Background", 100, "Default", 0, false},
  };
  float x = 2;
  for (const Case& c : cases) {
    SpriteRenderer& a = square({x, 10}, Color::rgba8(255, 0, 0));
    a.setSortingLayer(c.layerA);
    a.sortingOrder = c.orderA;
    SpriteRenderer& b = square({x, 10}, Color::rgba8(0, 0, 255));
    b.setSortingLayer(c.layerB);
    b.sortingOrder = c.orderB;
    x += 4;
  }
  frame();
  x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixelAtWorld({x, 10}), c.aOnTop ? rgb(255, 0, 0) : rgb(0, 0, 255));
    x += 4;
  }
}

TEST_F(DrawingTest, AlphaBlendsOverWhatIsBehind) {
  square({5, 5}, Color::rgba8(0, 0, 255));
  square({5, 5}, {1, 0, 0, 0.5f});
  frame();
  auto p = pixelAtWorld({5, 5});
  EXPECT_NEAR(p[0], 128, 2);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(p[2], 127, 2);
}

TEST_F(DrawingTest, DisabledAndInactiveRenderersAreNotDrawn) {
  auto& a = square({5, 5}, Color::white());
  auto& b = square({10, 5}, Color::white());
  a.setEnabled(false);
  b.gameObject().setActive(false);
  frame();
  EXPECT_EQ(pixelAtWorld({5, 5}), rgb(0, 0, 0));
  EXPECT_EQ(pixelAtWorld({10, 5}), rgb(0, 0, 0));
}

// A sprite's pixel, read from its atlas image (the art may change; the mapping may not).
std::array<int, 3> atlasPixel(const Sprite& s, int px, int py) {
  std::filesystem::path file =
      std::filesystem::path(TEKO_SOURCE_ASSET_DIR) / "sprites" / "heroes.png";
  SDL_Surface* img = IMG_Load(file.string().c_str());
  EXPECT_NE(img, nullptr);
  if (!img) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img);
  auto* p = static_cast<Uint8*>(rgba->pixels) + (s.y + py) * rgba->pitch + (s.x + px) * 4;
  std::array<int, 3> out{p[0], p[1], p[2]};
  EXPECT_EQ(p[3], 255) << "pick an opaque pixel";
  SDL_FreeSurface(rgba);
  return out;
}

// An opaque pixel of a sprite, away from the middle column so that mirroring moves it.
bool findOpaque(const Sprite& s, int& px, int& py) {
  std::filesystem::path file =
      std::filesystem::path(TEKO_SOURCE_ASSET_DIR) / "sprites" / "heroes.png";
  SDL_Surface* img = IMG_Load(file.string().c_str());
  if (!img) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img);
  bool found = false;
  for (py = 0; py < s.h && !found; ++py)
    for (px = 0; px < s.w / 2 - 2 && !found; ++px) {
      auto* p = static_cast<Uint8*>(rgba->pixels) + (s.y + py) * rgba->pitch + (s.x + px) * 4;
      auto* m =
          static_cast<Uint8*>(rgba->pixels) + (s.y + py) * rgba->pitch + (s.x + s.w - 1 - px) * 4;
      found = p[3] == 255 && m[3] == 255 && (p[0] != m[0] || p[1] != m[1] || p[2] != m[2]);
    }
  --px;
  --py;
  SDL_FreeSurface(rgba);
  return found;
}

TEST_F(DrawingTest, SpritesSitOnTheirPivotAndMirrorAboutIt) {
  const Sprite* s = SpriteAtlas::load("heroes")->find("teko_small_idle_0");
  ASSERT_NE(s, nullptr);
  int px = 0, py = 0;
  ASSERT_TRUE(findOpaque(*s, px, py));
  // Pivot at the bottom middle of a 32x32 cell: the cell spans x - 1 .. x + 1, y .. y + 2.
  struct Case {
    const char* name;
    bool flipX;
    float yaw;
    bool mirrored;
  };
  for (Case c : {Case{"plain", false, 0, false}, Case{"flipX", true, 0, true},
                 Case{"facing left", false, 180, true}, Case{"both cancel", true, 180, false}}) {
    SCOPED_TRACE(c.name);
    GameObject& o = engine.scene().createObject("hero");
    o.setPosition({10, 4, 0});
    o.setLocalEulerAngles({0, c.yaw, 0});
    auto& r = o.addComponent<SpriteRenderer>(s);
    r.flipX = c.flipX;
    frame();
    int sx = (10 - 1) * 16 + (c.mirrored ? s->w - 1 - px : px);
    int sy = 360 - (4 + 2) * 16 + py;
    EXPECT_EQ(pixel(sx, sy), atlasPixel(*s, px, py));
    engine.scene().destroy(o);
    frame();
  }
}

TEST_F(DrawingTest, TiledModeRepeatsTheSpriteOverItsSize) {
  GameObject& o = engine.scene().createObject("strip");
  o.setPosition({10, 10, 0});
  auto& r = o.addComponent<SpriteRenderer>(whiteSprite());
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {6, 1};
  r.setColor(Color::rgba8(0, 255, 0));
  frame();
  EXPECT_EQ(pixelAtWorld({7.2f, 10.2f}), rgb(0, 255, 0));
  EXPECT_EQ(pixelAtWorld({12.8f, 9.7f}), rgb(0, 255, 0));
  EXPECT_EQ(pixelAtWorld({13.3f, 10.2f}), rgb(0, 0, 0));
  EXPECT_EQ(pixelAtWorld({10, 10.7f}), rgb(0, 0, 0));
}

TEST_F(DrawingTest, LinesAndMeshesFillTheirShapes) {
  GameObject& l = engine.scene().createObject("line");
  auto& line = l.addComponent<LineRenderer>();
  line.points = {{2, 2}, {12, 2}};
  line.width = 1;
  line.startColor = line.endColor = Color::rgba8(255, 255, 0);
  GameObject& m = engine.scene().createObject("water");
  m.setPosition({20, 10, 0});
  auto& mesh = m.addComponent<MeshRenderer>();
  mesh.mesh.vertices = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  mesh.mesh.colors.assign(4, Color::rgba8(0, 128, 255));
  mesh.mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // the last one is broken: skipped
  frame();
  EXPECT_EQ(pixelAtWorld({7, 2}), rgb(255, 255, 0));
  EXPECT_EQ(pixelAtWorld({7, 3}), rgb(0, 0, 0));
  EXPECT_EQ(pixelAtWorld({22, 11}), rgb(0, 128, 255));
  EXPECT_EQ(pixelAtWorld({25, 11}), rgb(0, 0, 0));
}

// The scene a screenshot is checked on: a row of theme tiles, a tinted block and an interface
// bar, saved through the same call the runner's --screenshot makes.
TEST_F(DrawingTest, HeadlessScreenshotHasTheSceneAtKnownPixels) {
  camera->backgroundColor = Color::rgba8(92, 148, 252);
  const TileSet* tiles = TileSet::load("World_1");
  ASSERT_GT(tiles->tileCount(), 0);
  int ground = tiles->idOf("ground_fill");
  ASSERT_GE(ground, 0);
  GameObject& mapObj = engine.scene().createObject("Ground");
  auto& map = mapObj.addComponent<Tilemap>(tiles, 30, 2);
  for (int x = 0; x < 30; ++x) map.setTile(x, 0, ground);
  square({30, 12}, Color::rgba8(255, 0, 0), 4).setSortingLayer("Foreground");

  GameObject& canvasObj = engine.scene().createObject("Canvas");
  canvasObj.addComponent<Canvas>();
  GameObject& bar = engine.scene().createObject("Bar", &canvasObj);
  auto& rt = bar.addComponent<RectTransform>();
  rt.setAnchors({0, 1}, {1, 1});  // along the top edge
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 20};
  bar.addComponent<Image>().setColor(Color::rgba8(0, 0, 0));

  engine.step(1.0 / 60);
  // One name per process: other checkouts' suites may run at the same time on this machine.
  auto file = std::filesystem::temp_directory_path() /
              ("teko_render_screenshot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer->saveScreenshot(file));
  SDL_Surface* shot0 = IMG_Load(file.string().c_str());
  ASSERT_NE(shot0, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(shot0, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot0);
  ASSERT_EQ(shot->w, 640);
  ASSERT_EQ(shot->h, 360);
  auto at = [&](int x, int y) {
    auto* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return rgb(p[0], p[1], p[2]);
  };
  // The tile row fills the bottom 32 pixels, as the tile image has it (pixel (5, 7) of the tile).
  const Sprite* t = tiles->tile(ground);
  SDL_Surface* img0 = IMG_Load(
      (std::filesystem::path(TEKO_SOURCE_ASSET_DIR) / "tiles" / "World_1.png").string().c_str());
  ASSERT_NE(img0, nullptr);
  SDL_Surface* img = SDL_ConvertSurfaceFormat(img0, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img0);
  auto* tp = static_cast<Uint8*>(img->pixels) + (t->y + 7) * img->pitch + (t->x + 5) * 4;
  EXPECT_EQ(at(64 + 5, 360 - 32 + 7), rgb(tp[0], tp[1], tp[2]));
  SDL_FreeSurface(img);
  EXPECT_EQ(at(320, 200), rgb(92, 148, 252));             // sky
  EXPECT_EQ(at(30 * 16, 360 - 12 * 16), rgb(255, 0, 0));  // the block's middle
  EXPECT_EQ(at(10, 5), rgb(0, 0, 0));                     // the bar over the sky
  EXPECT_EQ(at(10, 25), rgb(92, 148, 252));               // just under the bar
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

TEST_F(DrawingTest, OnlyTilesInViewAreDrawn) {
  const TileSet* tiles = TileSet::load("World_1");
  GameObject& mapObj = engine.scene().createObject("Ground");
  auto& map = mapObj.addComponent<Tilemap>(tiles, 200, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x) map.setTile(x, y, 3);
  frame();
  // 40 x 22.5 units of view: 20 x 12 cells (rounded up for the partial row).
  EXPECT_LE(renderer->lastFrameStats().tiles, 21u * 13u);
  EXPECT_GE(renderer->lastFrameStats().tiles, 20u * 11u);
}

}  // namespace

namespace {

// Mirrored tiles as map files store them: diagonal first, then x, then y, in the image's axes.
TEST_F(DrawingTest, MirroredTilesMatchTheirImageTransformed) {
  const TileSet* tiles = TileSet::load("World_1");
  int id = tiles->idOf("slope45_up");  // not symmetric in any axis
  ASSERT_GE(id, 0);
  const Sprite* t = tiles->tile(id);
  SDL_Surface* img0 = IMG_Load(
      (std::filesystem::path(TEKO_SOURCE_ASSET_DIR) / "tiles" / "World_1.png").string().c_str());
  ASSERT_NE(img0, nullptr);
  SDL_Surface* img = SDL_ConvertSurfaceFormat(img0, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img0);
  GameObject& mapObj = engine.scene().createObject("Tiles");
  auto& map = mapObj.addComponent<Tilemap>(tiles, 8, 1);
  for (uint8_t f = 0; f < 8; ++f) {
    map.setTile(f, 0, id);
    map.setTileFlip(f, 0, f);
  }
  camera->backgroundColor = Color::rgba8(1, 2, 3);
  frame();
  const int S = 32;
  for (uint8_t f = 0; f < 8; ++f) {
    SCOPED_TRACE("flags " + std::to_string(f));
    int mismatches = 0, compared = 0;
    for (int v = 0; v < S; ++v)
      for (int u = 0; u < S; ++u) {
        int x = u, y = v;
        if (f & kTileFlipDiagonal) std::swap(x, y);
        if (f & kTileFlipX) x = S - 1 - x;
        if (f & kTileFlipY) y = S - 1 - y;
        auto* p = static_cast<Uint8*>(img->pixels) + (t->y + v) * img->pitch + (t->x + u) * 4;
        auto want = p[3] == 255 ? rgb(p[0], p[1], p[2]) : rgb(-1, -1, -1);
        if (want[0] < 0) continue;  // translucent pixels blend with the sky
        ++compared;
        if (pixel(f * S + x, 360 - S + y) != want) ++mismatches;
      }
    EXPECT_GT(compared, S * S / 4);
    EXPECT_EQ(mismatches, 0);
  }
  SDL_FreeSurface(img);
}

TEST_F(DrawingTest, MirroredSlopesCollideTheOtherWay) {
  const TileSet* tiles = TileSet::load("World_1");
  GameObject& mapObj = engine.scene().createObject("Tiles");
  auto& map = mapObj.addComponent<Tilemap>(tiles, 4, 1);
  map.setTile(0, 0, tiles->idOf("slope45_up"));
  map.setTileFlip(0, 0, kTileFlipX);
  map.setTile(1, 0, tiles->idOf("slope22_up_low"));
  map.setTileFlip(1, 0, kTileFlipX);
  map.setTile(2, 0, tiles->idOf("slope45_up"));
  map.setTileFlip(2, 0, kTileFlipY);
  map.setTile(3, 0, tiles->idOf("ground_top"));
  map.setTileFlip(3, 0, kTileFlipX | kTileFlipDiagonal);
  TileGrid g = map.collisionGrid();
  EXPECT_EQ(g.at(0, 0), TileShape::Slope45Down);
  EXPECT_EQ(g.at(1, 0), TileShape::Slope22DownLow);
  EXPECT_EQ(g.at(2, 0), TileShape::Solid);
  EXPECT_EQ(g.at(3, 0), TileShape::Solid);
}

}  // namespace
