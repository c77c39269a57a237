// Tile map colliders: merged outlines, slopes, one-way runs, trigger boxes, edits.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsTilemapTest = PhysicsTest;

struct Counts {
  int loops = 0, edges = 0, polygons = 0;
  size_t vertices = 0;
};

Counts countShapes(const TilemapCollider2D& t) {
  std::vector<ColliderShape> shapes;
  t.shapes(shapes);
  Counts c;
  for (auto& s : shapes) {
    if (s.kind == ColliderShape::Kind::Loop) ++c.loops;
    if (s.kind == ColliderShape::Kind::Edge) ++c.edges;
    if (s.kind == ColliderShape::Kind::Polygon) ++c.polygons;
    c.vertices += s.points.size();
  }
  return c;
}

TEST_F(PhysicsTilemapTest, SolidTilesMergeIntoOutlines) {
  struct Case {
    std::vector<std::string> rows;
    int loops;
    size_t vertices;
  };
  const Case cases[] = {
      {{std::string(100, '#')}, 1, 4},  // one long row: a single box outline
      {{"##..", "####"}, 1, 6},         // an L
      {{"#.#", "###"}, 1, 8},           // a U
      {{"###", "#.#", "###"}, 2, 8},    // a ring: outer outline and hole
      {{"#.", ".#"}, 2, 8},             // corners touching: two simple loops
      {{"#..#"}, 2, 8},                 // two islands
      {{"./#", "###"}, 1, 6},           // a 45 slope up onto a step
      {{".ab#", "####"}, 1, 6},         // a 22.5 slope: one straight line over two tiles
      {{"#cd.", "####"}, 1, 6},         // and down
      {{"/\\"}, 1, 3},                  // a peak
  };
  for (const Case& c : cases) {
    GameObject& o = tiles(c.rows);
    Counts n = countShapes(*o.getComponent<TilemapCollider2D>());
    EXPECT_EQ(n.loops, c.loops) << c.rows.front();
    EXPECT_EQ(n.vertices, c.vertices) << c.rows.front();
    scene().destroy(o);
  }
}

TEST_F(PhysicsTilemapTest, OneWayRunsBecomeSingleSurfacesAndTriggersBecomeBoxes) {
  GameObject& o = tiles({"---.--", "......", "######"});
  Counts n = countShapes(*o.getComponent<TilemapCollider2D>());
  EXPECT_EQ(n.loops, 1);
  EXPECT_EQ(n.edges, 2);
  // As a trigger (a water or lava area): boxes with area, equal runs merged upwards.
  GameObject& water = tiles({"#####", "#####", "##/##"});
  auto& t = *water.getComponent<TilemapCollider2D>();
  t.setIsTrigger(true);
  n = countShapes(t);
  EXPECT_EQ(n.loops, 0);
  EXPECT_EQ(n.polygons, 4);  // the two full rows as one box, two runs beside the slope, the slope
}

TEST_F(PhysicsTilemapTest, EditingATileRebuildsTheGeometry) {
  GameObject& o = tiles({"##########"});
  auto& t = *o.getComponent<TilemapCollider2D>();
  GameObject& b = box("Box", {9, 3}, {1, 1});
  body(b).setFreezeRotation(true);
  seconds(0.5);
  ASSERT_NEAR(b.position().y, 2.5f, 0.02f);
  t.setTile(4, 0, TileShape::None);  // the tile under the box breaks
  EXPECT_EQ(countShapes(t).loops, 2);
  seconds(0.5);
  EXPECT_LT(b.position().y, 0.f);  // it fell through the gap
  t.setTile(4, 0, TileShape::Solid);
  EXPECT_EQ(countShapes(t).loops, 1);
}

TEST_F(PhysicsTilemapTest, GridOriginAndCellSizePlaceTheTiles) {
  TileGrid g;
  g.width = 3;
  g.height = 1;
  g.cellSize = 1;
  g.originX = 10;
  g.originY = -4;
  g.cells.assign(3, TileShape::Solid);
  GameObject& o = scene().createObject("Map");
  o.setPosition({5, 0, 0});
  auto& t = o.addComponent<TilemapCollider2D>(g);
  Rect r = t.bounds();
  EXPECT_FLOAT_EQ(r.x, 15.f);
  EXPECT_FLOAT_EQ(r.y, -4.f);
  EXPECT_FLOAT_EQ(r.w, 3.f);
  EXPECT_FLOAT_EQ(r.h, 1.f);
  auto hit = Physics2D::raycast({16, 5}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, -3.f, 1e-4f);
  // A broken grid (fewer cells than its size): one warning, the missing cells are empty.
  std::vector<std::string> warnings;
  auto previous = log::setSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  TileGrid bad = g;
  bad.cells.resize(1);
  t.setGrid(bad);
  log::setSink(previous);
  EXPECT_EQ(warnings.size(), 1u);
  steps(1);
  EXPECT_TRUE(Physics2D::raycast({15.5f, 5}, {0, -1}, 20));
  EXPECT_FALSE(Physics2D::raycast({17, 5}, {0, -1}, 20));
}

}  // namespace
}  // namespace physics_test
