// Tile sets from the theme files, tile map bounds and the collision grid handed to the physics.
#include "platform/render/Tilemap.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Tween.h"

using namespace engine;

namespace {

// Loads tile sets by theme name and puts them on maps made in a fresh engine for each test. The
// checks follow tile ids from the set's names, through the map's cells, to the shapes in the
// collision grid and to the bounds in world units. Bad names, cells outside the map and oversized
// grids are expected to give empty results.
struct TilemapTest : ::testing::Test {
  TilemapTest() { log::setQuiet(true); }
  Engine eng;
  Tilemap& make(const TileSet* set, int w, int h) {
    return eng.scene().createObject("map").addComponent<Tilemap>(set, w, h);
  }
};

TEST_F(TilemapTest, ThemeTileSetsShareTheLayout) {
  const TileSet* a = TileSet::load("World_1");
  const TileSet* b = TileSet::load("Castle_World");
  ASSERT_GT(a->tileCount(), 16);
  EXPECT_EQ(a->tileCount(), b->tileCount());
  for (const char* name : {"ground_top", "slope45_up", "brick", "ladder", "water"}) {
    SCOPED_TRACE(name);
    int id = a->idOf(name);
    ASSERT_GE(id, 0);
    // Equal ids let a map change theme without renumbering its cells; equal shapes keep its
    // collisions the same.
    EXPECT_EQ(b->idOf(name), id);
    EXPECT_EQ(a->shape(id), b->shape(id));
  }
  EXPECT_EQ(a->shape(a->idOf("ground_top")), TileShape::Solid);
  EXPECT_EQ(a->shape(a->idOf("slope45_up")), TileShape::Slope45Up);
  EXPECT_EQ(a->tilePixels(), 32);
  // Compares pointers: a second load of the same name must return the same object.
  EXPECT_EQ(TileSet::load("World_1"), a) << "loaded once";
}

TEST_F(TilemapTest, MissingTileSetIsEmptyAndSafe) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the old one is put back before the test ends.
  auto old = log::setSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  const TileSet* none = TileSet::load("No_Such_World");
  TileSet::load("No_Such_World");
  TileSet::load("../etc/passwd");
  log::setSink(old);
  EXPECT_EQ(none->tileCount(), 0);
  EXPECT_EQ(none->tile(0), nullptr);
  EXPECT_EQ(none->shape(3), TileShape::None);
  // Three loads but two different names: the repeated one must not log again.
  EXPECT_EQ(lines.size(), 2u) << "one line per name";
  Tilemap& map = make(none, 4, 4);
  // Id 3 has no entry in an empty set, so the cell counts as None for collisions.
  map.setTile(1, 1, 3);
  EXPECT_EQ(map.collisionGrid().at(1, 1), TileShape::None);
}

TEST_F(TilemapTest, CollisionGridFollowsTheTileSet) {
  const TileSet* set = TileSet::load("World_1");
  Tilemap& map = make(set, 3, 2);
  map.origin = {-2, 4};
  // Grid row 0 is the bottom one, while this list starts at the top. The slope listed first
  // therefore lands at (1, 1), and ground_top at (0, 0).
  map.setTiles(3, 2,
               {kNoTile, set->idOf("slope45_up"), kNoTile,  // top row
                set->idOf("ground_top"), set->idOf("ground_fill"), set->idOf("water")},
               /*topRowFirst=*/true);
  TileGrid g = map.collisionGrid();
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_FLOAT_EQ(g.originX, -2);
  EXPECT_FLOAT_EQ(g.originY, 4);
  EXPECT_FLOAT_EQ(g.cellSize, 2);
  EXPECT_EQ(g.at(0, 0), TileShape::Solid);
  EXPECT_EQ(g.at(2, 0), TileShape::Water);
  EXPECT_EQ(g.at(1, 1), TileShape::Slope45Up);
  EXPECT_EQ(g.at(0, 1), TileShape::None);
}

TEST_F(TilemapTest, LocalBoundsHugTheUsedCells) {
  Tilemap& map = make(TileSet::load("World_1"), 10, 10);
  EXPECT_FLOAT_EQ(map.localBounds().w, 0);
  // Cells are 2 units wide, so column 2 starts at x = 4 and row 1 at y = 2. Columns 2 to 5 make 4
  // x 2 = 8 units.
  map.setTile(2, 1, 0);
  map.setTile(5, 3, 0);
  Rect b = map.localBounds();
  EXPECT_FLOAT_EQ(b.x, 4);
  EXPECT_FLOAT_EQ(b.y, 2);
  EXPECT_FLOAT_EQ(b.w, 8);  // cells 2..5
  EXPECT_FLOAT_EQ(b.h, 6);  // cells 1..3
  // Bounds set by hand replace those worked out from the used cells.
  map.setLocalBounds(Rect{0, 0, 100, 20});
  EXPECT_FLOAT_EQ(map.localBounds().w, 100);
}

TEST_F(TilemapTest, SwappingTheTileSetKeepsTheTilesAndTintFades) {
  Tilemap& map = make(TileSet::load("World_1"), 2, 2);
  map.setTile(0, 0, 5);
  map.setTileSet(TileSet::load("Dungeon_World"));
  EXPECT_EQ(map.tile(0, 0), 5);
  EXPECT_EQ(map.tileSet()->name(), "Dungeon_World");
  // A fade tween drives the tint through ColorTarget.
  eng.scene().tweens().fadeTo(map.gameObject(), 0.25f, 0.1f);
  // Ten steps of 0.02 s make 0.2 s, twice the fade's 0.1, so the tint has reached its end value.
  for (int i = 0; i < 10; ++i) eng.step(0.02);
  EXPECT_NEAR(map.color().a, 0.25f, 1e-4f);
}

TEST_F(TilemapTest, OutOfRangeAndHugeGridsAreRefused) {
  Tilemap& map = make(TileSet::load("World_1"), 2, 2);
  map.setTile(-1, 0, 1);
  // Column 2 is one past the end of a map two cells wide.
  map.setTile(2, 0, 1);
  EXPECT_EQ(map.tile(5, 5), kNoTile);
  // Ten billion cells would overflow a 32-bit count. A refused resize leaves the map with width 0,
  // not its former 2.
  map.resize(100000, 100000);
  EXPECT_EQ(map.width(), 0);
}

}  // namespace
