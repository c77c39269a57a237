// The water's surface (springs, spreading, splashes, segments), the water areas the level makes
// from map objects and water tiles, and the pooled bubbles.
#include "objects/Water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Tags.h"
#include "objects/SwimBubble.h"
#include "objects/WaterInstantiate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/devices/DevicesWorld.h"

namespace teko::devicetest {
namespace {

class WaterSurface : public ::testing::Test {
 protected:
  DevicesWorld world{"pool.tmj"};
  // A water of its own, far from the map's, on screen.
  Water& make(float width, float top = 40, float bottom = 30) {
    engine::GameObject& o = world.engine().scene().createObject("TestWater");
    o.setPosition({500, (top + bottom) / 2, 0});
    auto& w = o.addComponent<Water>();
    w.animateIdle = false;
    w.visible = true;
    w.init(500 - width / 2, width, top, bottom, false);
    return w;
  }
  static float largestDisplacement(const Water& w) {
    float most = 0;
    for (float y : w.ypositions) most = std::max(most, std::abs(y - w.baseheight));
    return most;
  }
};

TEST_F(WaterSurface, HasASegmentPerTwoUnitsAndAtLeastOne) {
  struct Case {
    float width;
    int edges;
  };
  for (Case c : {Case{20, 10}, Case{80, 40}, Case{3, 1}, Case{2.5f, 1}, Case{1.4f, 1},
                 Case{0.2f, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Water::edgeCount(c.width), c.edges);
  }
  Water& w = make(20);
  ASSERT_EQ(w.xpositions.size(), 11u);
  EXPECT_FLOAT_EQ(w.xpositions[1] - w.xpositions[0], 2);
  EXPECT_FLOAT_EQ(w.simulationDelay, 10.f / 11.f);
  EXPECT_EQ(w.colliders.size(), 10u);
  EXPECT_EQ(w.mesh->mesh.vertices.size(), 40u);
  EXPECT_EQ(w.mesh->mesh.triangles.size(), 60u);
  EXPECT_EQ(w.Body->points.size(), 11u);
  // Each segment's trigger covers its stretch of the area, top to bottom, tagged and layered as
  // water.
  engine::GameObject& t = *w.colliders[3];
  EXPECT_EQ(t.tag(), "Water");
  EXPECT_EQ(t.layer(), Layers::Water);
  EXPECT_FLOAT_EQ(t.position().x, 490 + 3.5f * 2);
  EXPECT_FLOAT_EQ(t.position().y, 35);
  EXPECT_FLOAT_EQ(t.getComponent<engine::BoxCollider2D>()->size().x, 2);
  EXPECT_FLOAT_EQ(t.getComponent<engine::BoxCollider2D>()->size().y, 10);
}

TEST_F(WaterSurface, ANarrowAreaStillBuildsOneSegmentWithoutDividingByZero) {
  Water& w = make(1);
  ASSERT_EQ(w.xpositions.size(), 2u);
  EXPECT_TRUE(std::isfinite(w.xpositions[1]));
  w.Splash(500, -0.1f);
  for (int i = 0; i < 50; ++i) w.simulate();
  for (float y : w.ypositions) EXPECT_TRUE(std::isfinite(y));
}

TEST_F(WaterSurface, ABigSplashIsReducedAndOneOutsideTheSurfaceIsIgnored) {
  Water& w = make(20);
  w.Splash(500, -0.25f);  // a body at -10 units/s, mass 1: -10 / 40
  EXPECT_FLOAT_EQ(w.velocities[5], -0.025f);
  w.Splash(500, 0.15f);  // the idle poke's size is not reduced
  EXPECT_FLOAT_EQ(w.velocities[5], 0.125f);
  std::vector<float> before = w.velocities;
  w.Splash(489.9f, -1);
  w.Splash(510.1f, -1);
  EXPECT_EQ(w.velocities, before);
}

TEST_F(WaterSurface, ARippleSpreadsToBothSidesAndDiesDown) {
  Water& w = make(40);  // 20 segments, 21 nodes; node 10 in the middle
  w.Splash(500, -1.f);
  w.simulate();
  EXPECT_LT(w.ypositions[10], w.baseheight);
  // After a few steps the neighbours on both sides have moved, symmetrically.
  for (int i = 0; i < 5; ++i) w.simulate();
  EXPECT_GT(std::abs(w.ypositions[8] - w.baseheight), 1e-4f);
  EXPECT_NEAR(w.ypositions[8], w.ypositions[12], 1e-5f);
  // The wave reaches the edges.
  for (int i = 0; i < 40; ++i) w.simulate();
  EXPECT_GT(std::abs(w.ypositions[0] - w.baseheight), 1e-5f);
  // It dies down.
  const float early = largestDisplacement(w);
  for (int i = 0; i < 600; ++i) w.simulate();
  const float late = largestDisplacement(w);
  EXPECT_LT(late, early / 20);
  EXPECT_LT(late, 1e-3f);
  // The line and the mesh follow the nodes.
  w.Splash(500, -1.f);
  w.simulate();
  EXPECT_FLOAT_EQ(w.Body->points[10].y, w.ypositions[10]);
  const engine::Vec3 o = w.mesh->gameObject().position();
  EXPECT_FLOAT_EQ(w.mesh->mesh.vertices[4 * 10].y + o.y, w.ypositions[10]);
  EXPECT_FLOAT_EQ(w.mesh->mesh.vertices[4 * 10 + 2].y + o.y, w.bottom);
}

TEST_F(WaterSurface, RunsEveryOtherStepAndStandsStillOffScreen) {
  Water& w = make(20);
  w.Splash(500, -1.f);
  w.framesCounter = 0;
  w.fixedUpdate();
  const float afterOne = w.ypositions[5];
  w.fixedUpdate();  // the second step of two does nothing
  EXPECT_EQ(w.ypositions[5], afterOne);
  w.becameInvisible();
  for (int i = 0; i < 10; ++i) w.fixedUpdate();
  EXPECT_EQ(w.ypositions[5], afterOne);
  EXPECT_FALSE(w.colliders[0]->activeSelf());
  w.becameVisible();
  EXPECT_TRUE(w.colliders[0]->activeSelf());
}

// ---- The areas the level builds -----------------------------------------------------------

TEST(WaterAreas, WaterTilesAndAnAreaObjectBecomeWaterAreasOfTheirSize) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  auto areas = world.all<WaterInstantiate>();
  ASSERT_EQ(areas.size(), 2u);
  std::sort(areas.begin(), areas.end(), [](auto* a, auto* b) { return a->left < b->left; });
  // The tiles: columns 10-21, 4 tiles deep under the ground's top.
  EXPECT_FLOAT_EQ(areas[0]->left, columnX(10) - 1);
  EXPECT_FLOAT_EQ(areas[0]->width, 24);
  EXPECT_FLOAT_EQ(areas[0]->top, kGroundY);
  EXPECT_FLOAT_EQ(areas[0]->bottom, kGroundY - 8);
  ASSERT_NE(areas[0]->waterScirpt, nullptr);
  EXPECT_EQ(areas[0]->waterScirpt->edgeC, 12);
  // The object: columns 30-39, y 4-12.
  EXPECT_FLOAT_EQ(areas[1]->left, columnX(30) - 1);
  EXPECT_FLOAT_EQ(areas[1]->width, 20);
  EXPECT_EQ(areas[1]->waterScirpt->edgeC, 10);
  // No plain water trigger is left over the tiles: the areas' segments are the water.
  for (auto* c : world.all<engine::TilemapCollider2D>())
    EXPECT_NE(c->gameObject().tag(), "Water") << c->gameObject().name();
}

TEST(WaterAreas, ABodyFallingInMakesTheSurfaceMove) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  WaterInstantiate* area = nullptr;
  for (auto* a : world.all<WaterInstantiate>())
    if (a->left > 60) area = a;
  ASSERT_NE(area, nullptr);
  world.teleport({area->left + 10, 18});
  world.frames(20);  // the camera comes over the area, which wakes up
  Water& w = *area->waterScirpt;
  ASSERT_TRUE(w.visible);
  world.teleport({area->left + 10, 18});
  ASSERT_TRUE(world.until([&] { return world.hero()->isSwimming; }, 120));
  world.frames(3);
  float most = 0;
  for (float y : w.ypositions) most = std::max(most, std::abs(y - w.baseheight));
  EXPECT_GT(most, 0.005f);
}

// ---- Bubbles ------------------------------------------------------------------------------

TEST(Bubbles, AnAreaOnScreenReleasesPooledBubblesThatRiseAndComeBack) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  WaterInstantiate* area = nullptr;
  for (auto* a : world.all<WaterInstantiate>())
    if (a->left < 60) area = a;
  ASSERT_NE(area, nullptr);
  world.teleport({area->left + 12, kGroundY + 0.1f});
  world.frames(240);
  EXPECT_TRUE(area->bubblesAdded);
  ASSERT_FALSE(area->bubbles.usedBubbles.empty());
  // An area 8 deep: a bubble rises at 5 a second for about 1.6 s, so with one every 0.2 s the pool
  // settles at a handful of bubbles that are reused, not an ever-growing crowd.
  const size_t made = area->bubbles.usedBubbles.size() + area->bubbles.freeBubbles.size();
  EXPECT_LE(made, 14u);
  EXPECT_FALSE(area->bubbles.freeBubbles.empty());
  SwimBubble* rising = area->bubbles.usedBubbles.front();
  world.frames(2);
  EXPECT_TRUE(rising->started);
  world.frames(240);
  EXPECT_EQ(area->bubbles.usedBubbles.size() + area->bubbles.freeBubbles.size(), made);
}

TEST(Bubbles, ABubbleThatNeverReachesWaterIsGoneAfterItsRiseTime) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  engine::GameObject* b = world.engine().scene().instantiate("SwimBubble", {20, 30, 0});
  ASSERT_NE(b, nullptr);
  const uint64_t id = b->id();
  const float rise = b->getComponent<SwimBubble>()->time;
  world.frames(int(rise * 60) - 30);
  EXPECT_NE(world.engine().scene().findById(id), nullptr);
  world.frames(60);
  auto* gone = world.engine().scene().findById(id);
  EXPECT_TRUE(gone == nullptr || gone->isDestroyed());
}

}  // namespace
}  // namespace teko::devicetest
