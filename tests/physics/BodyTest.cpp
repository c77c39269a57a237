// Bodies: falling and landing on tiles, walking along tiles, teleports, drag, frozen axes.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, FallsUnderGravityAndLandsOnTopOfTiles) {
  tiles({"##########"});  // top surface at y = 2
  GameObject& b = box("Box", {10, 12}, {1, 1});
  steps(1);
  // One step of semi-implicit Euler from rest.
  EXPECT_NEAR(body(b).velocity().y, -PhysicsSettings::kGravity * 0.02f, 1e-3f);
  seconds(2);
  EXPECT_NEAR(b.position().y, 2.5f, 0.02f);
  EXPECT_NEAR(body(b).velocity().y, 0.f, 0.05f);
  EXPECT_NEAR(b.position().x, 10.f, 1e-3f);
}

TEST_F(PhysicsBodyTest, ColliderOffsetAndChildCollidersMakeOneCompoundBody) {
  tiles({"##########"});
  GameObject& hero = scene().createObject("Hero");
  hero.setPosition({10, 8, 0});
  hero.addComponent<Rigidbody2D>().setFreezeRotation(true);
  hero.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{0, 0.5f});  // body above the pivot
  GameObject& feet = scene().createObject("Feet", &hero);
  feet.setLocalPosition({0, -0.1f, 0});
  auto& feetBox = feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f}, Vec2{}, true);
  seconds(2);
  EXPECT_NEAR(hero.position().y, 2.f, 0.02f);  // the offset box rests on the ground
  EXPECT_EQ(feetBox.attachedRigidbody(), hero.getComponent<Rigidbody2D>());
  EXPECT_NEAR(feet.position().y, 1.9f, 0.02f);  // the child moved with the body
  Rect r = feetBox.bounds();
  EXPECT_NEAR(r.y, 1.8f, 0.02f);
  EXPECT_NEAR(r.w, 0.8f, 1e-4f);
}

TEST_F(PhysicsBodyTest, WalksAlongALongRowOfTilesWithoutSnagging) {
  // 100 tiles, some in separate rows of the map's data but all one surface.
  tiles({std::string(100, '#')});
  GameObject& b = box("Walker", {4, 2.5f}, {1.2f, 1});
  body(b).setFreezeRotation(true);
  b.getComponent<BoxCollider2D>()->setFriction(0.4f);
  seconds(0.5);
  float minVx = 1e9f, maxAbsVy = 0;
  for (int i = 0; i < 1200 && b.position().x < 190; ++i) {
    body(b).setVelocity({11.f, body(b).velocity().y});
    steps(1);
    minVx = std::min(minVx, body(b).velocity().x);
    maxAbsVy = std::max(maxAbsVy, std::abs(body(b).velocity().y));
  }
  EXPECT_GT(b.position().x, 190.f);
  // Friction takes a little off each step; a seam would stop the box dead or throw it up.
  EXPECT_GT(minVx, 9.f);
  EXPECT_LT(maxAbsVy, 0.2f);
  EXPECT_NEAR(b.position().y, 2.5f, 0.02f);
}

TEST_F(PhysicsBodyTest, WalksAcrossSlopesAndOneWayRunsWithoutCatching) {
  // Flat, a 45-degree hill, flat, a one-way bridge between solid ground, flat; both directions.
  tiles({"....../\\.............", "#####/##\\####----####", "######################"});
  for (float dir : {1.f, -1.f}) {
    GameObject& b = box(dir > 0 ? "Right" : "Left", {dir > 0 ? 2.f : 42.f, 4.5f}, {1, 1});
    body(b).setFreezeRotation(true);
    b.getComponent<BoxCollider2D>()->setFriction(0);
    seconds(0.3);
    float minFlatSpeed = 1e9f;
    for (int i = 0; i < 400 && (dir > 0 ? b.position().x < 40 : b.position().x > 4); ++i) {
      body(b).setVelocity({11.f * dir, body(b).velocity().y});
      steps(1);
      if (std::abs(body(b).velocity().y) < 0.5f)  // on the flat parts
        minFlatSpeed = std::min(minFlatSpeed, std::abs(body(b).velocity().x));
    }
    EXPECT_TRUE(dir > 0 ? b.position().x >= 40 : b.position().x <= 4) << dir;
    EXPECT_GT(minFlatSpeed, 10.5f) << dir;  // never caught by a seam or the bridge's ends
    scene().destroy(b);
  }
}

TEST_F(PhysicsBodyTest, SlidesAlongAWallOfStackedTilesWithoutCatching) {
  // A wall three tiles high on the right; the box is pushed into it while it falls.
  tiles({"....#", "....#", "....#", "#####"});
  GameObject& b = box("Slider", {7.4f, 7.5f}, {1, 1});
  body(b).setFreezeRotation(true);
  b.getComponent<BoxCollider2D>()->setFriction(0);
  float lowest = 1e9f;
  for (int i = 0; i < 50; ++i) {
    body(b).setVelocity({5.f, body(b).velocity().y});
    steps(1);
    lowest = std::min(lowest, b.position().y);
  }
  EXPECT_NEAR(b.position().y, 2.5f, 0.03f);  // reached the floor: nothing held it on the wall
  EXPECT_NEAR(b.position().x, 7.5f, 0.03f);
}

TEST_F(PhysicsBodyTest, SettingThePositionTeleportsADynamicBody) {
  tiles({"##########"});
  GameObject& b = box("Box", {4, 2.5f}, {1, 1});
  seconds(0.5);
  b.setPosition({16, 2.5f, 3});
  steps(1);
  EXPECT_NEAR(b.position().x, 16.f, 1e-3f);
  EXPECT_NEAR(b.position().y, 2.5f, 0.02f);
  EXPECT_FLOAT_EQ(b.position().z, 3.f);  // the drawing depth is kept
  // A body under a parent writes its pose back in world space.
  GameObject& holder = scene().createObject("Holder");
  holder.setPosition({100, 0, 0});
  GameObject& child = box("Child", {4, 10}, {1, 1}, BodyType::Dynamic, &holder);
  steps(5);
  EXPECT_NEAR(child.position().x, 4.f, 1e-3f);
  EXPECT_NEAR(child.localPosition().x, -96.f, 1e-3f);
  EXPECT_LT(child.position().y, 10.f);
}

TEST_F(PhysicsBodyTest, LinearDragDividesTheVelocityEachStep) {
  GameObject& b = box("Box", {0, 100}, {1, 1});
  body(b).setGravityScale(0);
  body(b).setDrag(3);
  body(b).setVelocity({20, 0});
  steps(10);
  EXPECT_NEAR(body(b).velocity().x, 20.f * std::pow(1.f / 1.06f, 10.f), 1e-3f);
}

TEST_F(PhysicsBodyTest, GravityScaleMassAndImpulses) {
  struct Case {
    float gravityScale, mass;
    Vec2 impulse;
    Vec2 velocityAfterOneStep;
  };
  const float g = PhysicsSettings::kGravity * 0.02f;
  const Case cases[] = {
      {0, 1, {4, 10}, {4, 10}},
      {0, 2, {4, 10}, {2, 5}},
      {0.5f, 1, {0, 0}, {0, -0.5f * g}},
      {1, 3, {0, 3}, {0, 1 - g}},
  };
  for (const Case& c : cases) {
    GameObject& b = box("Box", {0, 0}, {1, 1});
    body(b).setGravityScale(c.gravityScale);
    body(b).setMass(c.mass);
    body(b).addImpulse(c.impulse);
    steps(1);
    EXPECT_NEAR(body(b).velocity().x, c.velocityAfterOneStep.x, 1e-3f) << c.mass;
    EXPECT_NEAR(body(b).velocity().y, c.velocityAfterOneStep.y, 1e-3f) << c.mass;
    scene().destroy(b);
  }
}

TEST_F(PhysicsBodyTest, FrozenAxesHoldThroughTheSimulation) {
  tiles({"/#########"});  // a slope the box would slide down
  GameObject& b = box("Box", {1.2f, 4}, {0.5f, 0.5f});
  body(b).setFreezePositionX(true);
  seconds(1);
  EXPECT_NEAR(b.position().x, 1.2f, 1e-4f);
  EXPECT_LT(b.position().y, 4.f);  // y still falls
  // Frozen y with no gravity: the box hangs where it is, even when pushed.
  GameObject& c = box("Hanger", {10, 10}, {1, 1});
  body(c).setFreezePositionY(true);
  body(c).setFreezeRotation(true);
  body(c).setVelocity({2, 5});
  steps(10);
  EXPECT_NEAR(c.position().y, 10.f, 1e-4f);
  EXPECT_NEAR(c.position().x, 10.4f, 1e-3f);
  // Setting the transform still moves a frozen body.
  c.setPosition({12, 14, 0});
  steps(1);
  EXPECT_NEAR(c.position().y, 14.f, 1e-4f);
}

TEST_F(PhysicsBodyTest, RotationIsSimulatedUnlessFrozen) {
  tiles({"##########"});
  GameObject& free = box("Free", {4, 2.75f}, {1, 0.5f});
  GameObject& frozen = box("Frozen", {10, 2.75f}, {1, 0.5f});
  body(frozen).setFreezeRotation(true);
  // A push at one end turns the free one.
  body(free).addForceAtPosition({0, 30}, {4.5f, 2.75f}, ForceMode::Impulse);
  body(frozen).addForceAtPosition({0, 30}, {10.5f, 2.75f}, ForceMode::Impulse);
  steps(5);
  EXPECT_GT(std::abs(free.rotation()), 5.f);
  EXPECT_FLOAT_EQ(frozen.rotation(), 0.f);
  EXPECT_NE(body(free).angularVelocity(), 0.f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsBodyTest, ValuesThatAreNotNumbersAreRefusedWithAWarning) {
  tiles({"##########"});
  GameObject& b = box("Box", {10, 2.5f}, {1, 1});
  seconds(0.3);
  std::vector<std::string> warnings;
  auto previous = log::setSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  const float nan = std::nanf("");
  body(b).setVelocity({nan, 0});
  body(b).addForce({0, nan});
  b.setPosition({nan, nan, 0});
  steps(3);
  log::setSink(previous);
  EXPECT_EQ(warnings.size(), 3u);
  // The body stayed where it was and gave its object a good pose back.
  EXPECT_NEAR(b.position().x, 10.f, 1e-3f);
  EXPECT_NEAR(b.position().y, 2.5f, 0.02f);
  EXPECT_TRUE(std::isfinite(body(b).velocity().x));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsBodyTest, ALongFallIsNotCappedAndStillLandsOnTheFloor) {
  // The hero's extra fall pull on top of gravity; Box2D's own limit (2 of its metres a step)
  // would stop it at 100 units/s at our scale without the half-size Box2D world.
  tiles({"##########"});
  GameObject& b = box("Faller", {10, 400}, {1, 1.3f});
  body(b).setFreezeRotation(true);
  float fastest = 0;
  for (int i = 0; i < 200 && b.position().y > 3; ++i) {
    body(b).setVelocity({0, body(b).velocity().y - 1.5f});
    steps(1);
    fastest = std::max(fastest, -body(b).velocity().y);
  }
  EXPECT_GT(fastest, 150.f);
  seconds(0.5);
  EXPECT_NEAR(b.position().y, 2.65f, 0.02f);  // continuous collision caught it on the floor
}

}  // namespace
}  // namespace physics_test
