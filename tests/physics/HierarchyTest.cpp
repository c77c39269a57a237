// Bodies, colliders and joints as the object hierarchy changes: re-parenting, flipping, scaling,
// disabling bodies, hinges.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

using PhysicsHierarchyTest = PhysicsTest;

TEST_F(PhysicsHierarchyTest, FlippingAndRescalingTheHeroKeepsItsContactsQuiet) {
  tiles({"##########"});
  GameObject& hero = box("Hero", {10, 2.5f}, {1, 1});
  body(hero).setFreezeRotation(true);
  GameObject& feet = scene().createObject("Feet", &hero);
  feet.setLocalPosition({0.2f, -0.5f, 0});  // off centre: a flip moves it
  auto& feetBox = feet.addComponent<BoxCollider2D>(Vec2{0.6f, 0.2f}, Vec2{}, true);
  auto& feetLog = feet.addComponent<ContactLog>();
  auto& log = hero.addComponent<ContactLog>();
  seconds(0.5);
  log.clear();
  feetLog.clear();
  hero.setLocalEulerAngles({0, 180, 0});  // faces left
  steps(2);
  EXPECT_NEAR(feetBox.bounds().x + feetBox.bounds().w / 2, 9.8f, 1e-3f);

  hero.setLocalScale({0.9f, 1.3f, 1});  // grows (into the ground, which pushes it up)
  steps(10);
  EXPECT_EQ(log.count("exit Ground"), 0);
  EXPECT_EQ(feetLog.count("trigger-exit Ground"), 0);
  EXPECT_EQ(feetLog.count("trigger-stay Ground"), 12);
  EXPECT_EQ(log.count("stay Ground"), 12);
  EXPECT_NEAR(hero.position().y, 2.65f, 0.03f);       // the bigger box stands on the ground
  EXPECT_FLOAT_EQ(hero.localEulerAngles().y, 180.f);  // the simulation kept the facing
}

TEST_F(PhysicsHierarchyTest, CollidersFollowTheNearestBodyAsObjectsMove) {
  GameObject& a = box("A", {0, 10}, {1, 1});
  GameObject& b = box("B", {5, 10}, {1, 1});
  body(a).setGravityScale(0);
  body(b).setGravityScale(0);
  GameObject& part = staticBox("Part", {0, 12}, {1, 1});
  EXPECT_EQ(part.getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  part.setParent(&a);
  steps(1);
  EXPECT_EQ(part.getComponent<BoxCollider2D>()->attachedRigidbody(), &body(a));
  body(a).setVelocity({1, 0});
  seconds(1);
  EXPECT_NEAR(part.position().x, 1.f, 1e-3f);  // carried by A
  part.setParent(&b);
  body(a).setVelocity({0, 0});
  body(b).setVelocity({0, 1});
  seconds(1);
  EXPECT_NEAR(part.position().x, 1.f, 1e-3f);
  EXPECT_NEAR(part.position().y, 13.f, 1e-3f);  // now moves with B
  EXPECT_NEAR(a.position().y, 10.f, 1e-3f);
  auto hit = Physics2D::raycast({1, 20}, {0, -1}, 30);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Part");
  EXPECT_EQ(hit->rigidbody, &body(b));
}

TEST_F(PhysicsHierarchyTest, DisabledOrUnsimulatedBodiesTakeNoPart) {
  GameObject& floor = staticBox("Floor", {0, 0}, {10, 1});
  (void)floor;
  GameObject& b = box("Box", {0, 1}, {1, 1});
  auto& log = b.addComponent<ContactLog>();
  seconds(0.3);
  ASSERT_EQ(log.count("enter Floor"), 1);
  body(b).setSimulated(false);
  steps(2);
  EXPECT_EQ(log.count("exit Floor"), 1);
  EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1}, 3.4f));  // its box is gone from queries
  float y = b.position().y;
  seconds(0.5);
  EXPECT_FLOAT_EQ(b.position().y, y);  // and it does not fall
  body(b).setSimulated(true);
  steps(2);
  EXPECT_EQ(log.count("enter Floor"), 2);
  // Disabling the body component works the same way; its colliders come back with it.
  body(b).setEnabled(false);
  steps(2);
  EXPECT_EQ(log.count("exit Floor"), 2);
  body(b).setEnabled(true);
  steps(2);
  EXPECT_EQ(log.count("enter Floor"), 3);
  // Removing the body makes its colliders static.
  scene().destroy(body(b));
  engine.step(0.02);
  b.setPosition({3, 6, 0});
  steps(5);
  EXPECT_FLOAT_EQ(b.position().y, 6.f);
  auto hit = Physics2D::raycast({3, 10}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 6.5f, 1e-3f);
}

TEST_F(PhysicsHierarchyTest, HingeHoldsABodyAtItsAnchor) {
  // A pendulum: a box hanging from a static anchor body by a hinge at the anchor's centre.
  GameObject& anchor = box("Anchor", {0, 10}, {0.2f, 0.2f}, BodyType::Static);
  GameObject& bob = box("Bob", {3, 10}, {0.5f, 0.5f});
  auto& hinge = bob.addComponent<HingeJoint2D>();
  hinge.setConnectedBody(&body(anchor));
  hinge.setAnchor({-3, 0});  // in the bob's space: the anchor's centre
  float maxDrift = 0, lowest = 1e9f;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    maxDrift = std::max(maxDrift, std::abs(Vec2::distance(bob.position().xy(), {0, 10}) - 3.f));
    lowest = std::min(lowest, bob.position().y);
  }
  EXPECT_TRUE(hinge.isActive());
  EXPECT_LT(maxDrift, 0.05f);      // stays on the circle
  EXPECT_NEAR(lowest, 7.f, 0.1f);  // swings through the bottom
  EXPECT_NEAR(hinge.connectedAnchor().x, 0.f, 1e-3f);
  // Switched off, it falls freely; on again (connected to the world), it hangs where it is.
  hinge.setEnabled(false);
  steps(1);
  EXPECT_FALSE(hinge.isActive());
  seconds(0.3);
  float yFree = bob.position().y;
  EXPECT_LT(yFree, 7.5f);
  hinge.setConnectedBody(nullptr);
  hinge.setAnchor({0, 0.25f});
  hinge.setEnabled(true);
  body(bob).setVelocity({});
  seconds(1);
  // Hangs from that point of its edge, wherever it swings.
  EXPECT_NEAR(Vec2::distance(bob.position().xy(), hinge.connectedAnchor()), 0.25f, 0.02f);
  EXPECT_LT(bob.position().y, hinge.connectedAnchor().y);
  // The connected body going away leaves the joint on the world.
  GameObject& bob2 = box("Bob2", {20, 10}, {0.5f, 0.5f});
  auto& h2 = bob2.addComponent<HingeJoint2D>();
  GameObject& other = box("Other", {20, 12}, {0.5f, 0.5f}, BodyType::Kinematic);
  h2.setConnectedBody(&body(other));
  steps(2);
  scene().destroy(other);
  steps(3);
  EXPECT_EQ(h2.connectedBody(), nullptr);
}

TEST_F(PhysicsHierarchyTest, ObjectsKeptAcrossSceneLoadsMoveTheirPhysicsAlong) {
  engine.registerScene("Next", [](Scene&) {});
  GameObject& keeper = box("Keeper", {0, 10}, {1, 1});
  body(keeper).setGravityScale(0);
  body(keeper).setVelocity({1, 0});
  engine.dontDestroyOnLoad(keeper);
  steps(5);
  ASSERT_TRUE(engine.loadSceneNow("Next"));
  seconds(1);
  // It keeps moving in the scene it now lives in, whose world answers for it.
  EXPECT_NEAR(keeper.position().x, 1.1f, 0.03f);
  auto hit = engine.persistentScene().extension<PhysicsWorld>().raycast({1.1f, 20}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &keeper);
  EXPECT_FALSE(Physics2D::raycast({1.1f, 20}, {0, -1}, 20));  // the active scene's world
}

}  // namespace
}  // namespace physics_test
