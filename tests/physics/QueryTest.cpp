// Ray casts and overlap tests: layers, slopes and their normals, triggers, one-way surfaces.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsQueryTest = PhysicsTest;

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestColliderOnTheAskedLayers) {
  GameObject& upper = staticBox("Upper", {0, 5}, {2, 1});
  upper.setLayer(layer::Default2);
  GameObject& lower = staticBox("Lower", {0, 0}, {2, 1});
  GameObject& hero = box("Hero", {0, 10}, {1, 1});
  hero.setLayer(layer::Player);
  const Vec2 origin{0, 10}, down{0, -1};
  // The ray starts inside the hero's box: that box is not hit.
  auto any = Physics2D::raycast(origin, down, 20, kAllLayers);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->gameObject().name(), "Upper");
  EXPECT_NEAR(any->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(any->point.y, 5.5f, 1e-3f);
  EXPECT_NEAR(any->normal.y, 1.f, 1e-4f);
  auto onDefault = Physics2D::raycast(origin, down, 20, layerMask({"Default"}));
  ASSERT_TRUE(onDefault);
  EXPECT_EQ(&onDefault->collider->gameObject(), &lower);
  EXPECT_FALSE(Physics2D::raycast(origin, down, 5, layerMask({"Default"})));  // too short
  EXPECT_FALSE(Physics2D::raycast(origin, down, 20, layerMask({"Water"})));
  auto all = Physics2D::raycastAll({0, 12}, down, 20, kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "Hero");
  EXPECT_EQ(all[2].collider->gameObject().name(), "Lower");
  // "Ignore Raycast" is left out unless asked for.
  lower.setLayer(layer::IgnoreRaycast);
  auto plain = Physics2D::raycast({0, 3}, down, 10);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(Physics2D::raycast({0, 3}, down, 10, kAllLayers));
}

TEST_F(PhysicsQueryTest, TriggersAreSkippedUnlessAskedFor) {
  staticBox("Coin", {0, 2}, {1, 1}, true);
  staticBox("Ground", {0, 0}, {4, 1});
  auto hit = Physics2D::raycast({0, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Ground");
  Physics2D::settings().queriesHitTriggers = true;
  hit = Physics2D::raycast({0, 5}, {0, -1}, 10);
  Physics2D::settings().queriesHitTriggers = false;
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Coin");
}

TEST_F(PhysicsQueryTest, SlopeTilesReportTheirNormals) {
  // Each case: a row of tiles and where to cast down; the normal of the surface hit.
  struct Case {
    const char* row;
    float x;
    Vec2 normal;
    float surfaceY;
  };
  const float r2 = std::sqrt(0.5f);
  const float n22 = 1.f / std::sqrt(1.f + 0.25f);  // slope 1/2
  const Case cases[] = {
      {"#/#", 3.0f, {-r2, r2}, 1.0f},            // 45 up: halfway up the tile
      {"#\\.", 3.0f, {r2, r2}, 1.0f},            // 45 down
      {"#ab#", 3.0f, {-0.5f * n22, n22}, 0.5f},  // 22.5 up, lower half
      {"#ab#", 5.0f, {-0.5f * n22, n22}, 1.5f},  // 22.5 up, upper half
      {"cd..", 1.0f, {0.5f * n22, n22}, 1.5f},   // 22.5 down, upper half
      {"cd..", 3.0f, {0.5f * n22, n22}, 0.5f},   // 22.5 down, lower half
      {"###", 3.0f, {0, 1}, 2.0f},               // flat
  };
  float originX = 0;
  for (const Case& c : cases) {
    tiles({c.row}, {originX, 0});
    auto hit = Physics2D::raycast({originX + c.x, 6}, {0, -1}, 10, layerMask({"Default"}));
    ASSERT_TRUE(hit) << c.row << " at " << c.x;
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f) << c.row << " at " << c.x;
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f) << c.row << " at " << c.x;
    EXPECT_NEAR(hit->point.y, c.surfaceY, 1e-3f) << c.row << " at " << c.x;
    originX += 100;
  }
}

TEST_F(PhysicsQueryTest, OverlapTestsFindCollidersAndSolidTileInteriors) {
  tiles({"###", "###"});  // solid from y 0 to 4
  staticBox("Crate", {10, 1}, {2, 2});
  ASSERT_NE(Physics2D::overlapPoint({10.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({10.5f, 1.5f})->gameObject().name(), "Crate");
  ASSERT_NE(Physics2D::overlapPoint({3, 2}), nullptr);  // inside the tiles, far from edges
  EXPECT_EQ(Physics2D::overlapPoint({3, 2})->gameObject().name(), "Ground");
  EXPECT_EQ(Physics2D::overlapPoint({3, 5}), nullptr);
  EXPECT_EQ(Physics2D::overlapBox({10, 3}, {1, 1}).size(), 0u);
  EXPECT_EQ(Physics2D::overlapBox({10, 2.2f}, {1, 1}).size(), 1u);
  EXPECT_EQ(Physics2D::overlapCircle({7, 1}, 2).size(), 2u);  // reaches tiles and crate
  auto* crate = scene().find("Crate")->getComponent<BoxCollider2D>();
  EXPECT_TRUE(crate->overlapPoint({9.1f, 0.1f}));
  EXPECT_FALSE(crate->overlapPoint({8.9f, 0.1f}));
}

TEST_F(PhysicsQueryTest, OneWayTilesHoldFromAboveAndLetThroughFromBelow) {
  tiles({"-----", ".....", "....."});  // a one-way surface at y = 6
  GameObject& b = box("Jumper", {5, 1}, {1, 1});
  body(b).setFreezeRotation(true);
  auto& log = b.addComponent<ContactLog>();
  body(b).setVelocity({0, 20});  // jumps up through it
  float top = 0;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    top = std::max(top, b.position().y);
  }
  EXPECT_GT(top, 7.f);                       // passed through
  EXPECT_NEAR(b.position().y, 6.5f, 0.03f);  // and landed on top
  EXPECT_EQ(log.count("enter Ground"), 1);
  // Rays see the surface from either side.
  auto hit = Physics2D::raycast({2, 0}, {0, 1}, 10, layerMask({"Default"}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 6.f, 0.05f);  // from below, under the surface's skin
  // A one-way box works the same way.
  GameObject& ledge = staticBox("Ledge", {30, 6}, {4, 0.5f});
  ledge.getComponent<BoxCollider2D>()->setOneWay(true);
  GameObject& c = box("Jumper2", {30, 1}, {1, 1});
  body(c).setFreezeRotation(true);
  body(c).setVelocity({0, 20});
  seconds(2);
  EXPECT_NEAR(c.position().y, 6.75f, 0.03f);
}

}  // namespace
}  // namespace physics_test
