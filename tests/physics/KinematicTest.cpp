// Kinematic and static bodies moved by their transform: tweens, scripted moves, riders.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsKinematicTest = PhysicsTest;

TEST_F(PhysicsKinematicTest, PlatformMovedByATweenCarriesABodyStandingOnIt) {
  GameObject& platform = box("Platform", {0, 0}, {6, 1}, BodyType::Kinematic);
  platform.setTag("PlatformFixedUpdate");
  GameObject& rider = box("Rider", {0, 1.0f}, {1, 1});
  body(rider).setFreezeRotation(true);
  seconds(0.5);  // settles on the platform
  ASSERT_NEAR(rider.position().y, 1.f, 0.03f);
  // 12 units to the right in 3 s, frames at 60 a second as in the game.
  scene().tweens().moveTo(platform, {12, 0, 0}, 3.f);
  // The start at full speed makes the rider slip a little (v^2 / (2 friction g), 0.67 units);
  // after that friction carries it at the platform's speed.
  for (int i = 0; i < 90; ++i) engine.step(1.0 / 60);
  float halfway = rider.position().x;
  EXPECT_NEAR(halfway, 6.f, 1.f);
  for (int i = 0; i < 90; ++i) engine.step(1.0 / 60);
  EXPECT_NEAR(platform.position().x, 12.f, 1e-3f);
  EXPECT_NEAR(rider.position().x - halfway, 6.f, 0.15f);
  EXPECT_NEAR(rider.position().y, 1.f, 0.05f);
  // A lift moving up pushes the rider up with it.
  scene().tweens().moveTo(platform, {12, 8, 0}, 2.f);
  for (int i = 0; i < 60 * 2; ++i) engine.step(1.0 / 60);
  seconds(0.5);  // it flies on a little when the lift stops, and lands again
  EXPECT_NEAR(rider.position().y, 9.f, 0.03f);
  EXPECT_NEAR(rider.position().x, 12.f, 0.6f);
  // Stopped: the derived velocity is gone.
  steps(3);
  EXPECT_EQ(body(platform).velocity(), Vec2{});
}

TEST_F(PhysicsKinematicTest, KinematicBodyMovesByItsVelocityAndWritesItsPose) {
  GameObject& k = box("Mover", {0, 0}, {1, 1}, BodyType::Kinematic);
  body(k).setVelocity({5, 0});
  seconds(1);
  EXPECT_NEAR(k.position().x, 5.f, 1e-3f);
  EXPECT_NEAR(body(k).velocity().x, 5.f, 1e-4f);  // no gravity, no drag
  // A big jump of the transform is a teleport, not a motion.
  k.setPosition({500, 0, 0});
  body(k).setVelocity({});
  steps(2);
  EXPECT_NEAR(k.position().x, 500.f, 1e-3f);
  EXPECT_EQ(body(k).velocity(), Vec2{});
}

TEST_F(PhysicsKinematicTest, StaticCollidersFollowTheirTransformAndWakeWhatTheyMeet) {
  GameObject& floor = staticBox("Floor", {0, 0}, {10, 1});
  GameObject& b = box("Box", {0, 1}, {1, 1});
  seconds(2);  // long enough to fall asleep
  EXPECT_FALSE(body(b).isAwake());
  floor.setPosition({0, 0.3f, 0});  // a scripted lift of a body-less collider
  steps(10);
  EXPECT_TRUE(body(b).isAwake());
  EXPECT_NEAR(b.position().y, 1.3f, 0.03f);
  // Pulled away below a sleeping body: it falls.
  seconds(2);
  floor.setPosition({0, -20, 0});
  steps(10);
  EXPECT_LT(b.position().y, 3.5f);
  // A trigger tweened onto a resting body reports it.
  GameObject& resting = box("Resting", {40, 0.5f}, {1, 1});
  staticBox("Shelf", {40, -0.5f}, {4, 1});
  auto& log = resting.addComponent<ContactLog>();
  seconds(2);
  GameObject& coin = staticBox("Coin", {40, 6}, {0.5f, 0.5f}, true);
  scene().tweens().moveTo(coin, {40, 0.5f, 0}, 0.5f);
  seconds(1);
  EXPECT_EQ(log.count("trigger-enter Coin"), 1);
}

TEST_F(PhysicsKinematicTest, KinematicTriggersSeeStaticAndKinematicColliders) {
  // The hero on a ladder is kinematic; its sensors must still see static triggers and ground.
  GameObject& ladder = staticBox("LadderTop", {0, 5}, {1, 1}, true);
  (void)ladder;
  GameObject& ground = staticBox("Ground", {0, -1}, {10, 1});
  (void)ground;
  GameObject& hero = box("Hero", {0, 0}, {1, 1}, BodyType::Kinematic);
  GameObject& feet = scene().createObject("Feet", &hero);
  feet.setLocalPosition({0, -0.5f, 0});
  feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f}, Vec2{}, true);
  auto& feetLog = feet.addComponent<ContactLog>();
  auto& heroLog = hero.addComponent<ContactLog>();
  steps(2);
  EXPECT_EQ(feetLog.count("trigger-enter Ground"), 1);
  EXPECT_EQ(heroLog.count("enter Ground"), 0);  // kinematic and static do not collide
  body(hero).setVelocity({0, 5});               // climbs through the ladder's top trigger
  seconds(1.6);
  EXPECT_EQ(feetLog.count("trigger-exit Ground"), 1);
  EXPECT_EQ(heroLog.count("trigger-enter LadderTop"), 1);
  EXPECT_EQ(heroLog.count("trigger-exit LadderTop"), 1);
  EXPECT_GT(heroLog.count("trigger-stay LadderTop"), 5);
}

}  // namespace
}  // namespace physics_test
