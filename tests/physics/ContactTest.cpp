// Contacts: enter/stay/exit order, delivery after the step, changes made inside callbacks, body
// type changes with contacts alive, ignored pairs and the layer matrix.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsContactTest = PhysicsTest;

// The hero's layout: a dynamic body with a sensor child, moved through a static trigger.
struct Walker {
  GameObject* root;
  GameObject* sensor;
  ContactLog* rootLog;
  ContactLog* sensorLog;
};

Walker makeWalker(PhysicsTest& t, Scene& scene, Vec2 pos) {
  (void)t;
  GameObject& root = scene.createObject("Hero");
  root.setPosition({pos.x, pos.y, 0});
  auto& rb = root.addComponent<Rigidbody2D>();
  rb.setGravityScale(0);
  rb.setFreezeRotation(true);
  root.addComponent<BoxCollider2D>(Vec2{1, 1});
  auto& rootLog = root.addComponent<ContactLog>();
  GameObject& sensor = scene.createObject("Feet", &root);
  sensor.setLocalPosition({0, -0.5f, 0});
  sensor.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f}, Vec2{}, true);
  auto& sensorLog = sensor.addComponent<ContactLog>();
  return {&root, &sensor, &rootLog, &sensorLog};
}

TEST_F(PhysicsContactTest, SensorOnAChildOfADynamicBodyReportsEnterStayExitInOrder) {
  // The body's box spans y 0.5..1.5, the feet 0.4..0.6, the zone -0.45..0.45.
  Walker w = makeWalker(*this, scene(), {0, 1});
  GameObject& zone = staticBox("Zone", {3, 0}, {1, 0.9f}, true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  body(*w.root).setVelocity({5, 0});  // crosses the zone in about 0.36 s
  seconds(1.2);
  // The sensor's own object hears of it; the body's root does not (its box passes above).
  ASSERT_GE(w.sensorLog->lines.size(), 3u);
  EXPECT_EQ(w.sensorLog->lines.front(), "trigger-enter Zone");
  EXPECT_EQ(w.sensorLog->lines.back(), "trigger-exit Zone");
  for (size_t i = 1; i + 1 < w.sensorLog->lines.size(); ++i)
    EXPECT_EQ(w.sensorLog->lines[i], "trigger-stay Zone");
  // Stay comes once per step while they overlap: about (1 + 0.8) / 5 s of steps.
  int stays = w.sensorLog->count("trigger-stay Zone");
  EXPECT_NEAR(stays, 18, 2);
  EXPECT_EQ(zoneLog.count("trigger-enter Feet"), 1);
  EXPECT_EQ(zoneLog.count("trigger-stay Feet"), stays);
  EXPECT_EQ(zoneLog.count("trigger-exit Feet"), 1);
  for (auto& l : w.rootLog->lines) EXPECT_EQ(l.find("Zone"), std::string::npos) << l;
}

TEST_F(PhysicsContactTest, CollisionReportsNormalsPointsAndRelativeVelocityFromEachSide) {
  tiles({"##########"});
  GameObject& b = box("Box", {10, 4}, {1, 1});
  body(b).setFreezeRotation(true);
  auto& log = b.addComponent<ContactLog>();
  auto& groundLog = scene().find("Ground")->addComponent<ContactLog>();
  seconds(1);
  ASSERT_GE(log.collisions.size(), 2u);
  EXPECT_EQ(log.lines.front(), "enter Ground");
  const Collision2D& first = log.collisions.front();
  EXPECT_EQ(&first.own->gameObject(), &b);
  EXPECT_NEAR(first.normal.y, 1.f, 1e-3f);  // from the ground towards the box
  ASSERT_FALSE(first.contacts.empty());
  EXPECT_NEAR(first.contacts.front().point.y, 2.f, 0.05f);
  EXPECT_GT(first.relativeVelocity.y, 5.f);  // the ground rises towards the falling box
  EXPECT_EQ(first.otherRigidbody, nullptr);
  ASSERT_FALSE(groundLog.collisions.empty());
  EXPECT_NEAR(groundLog.collisions.front().normal.y, -1.f, 1e-3f);
  EXPECT_EQ(groundLog.collisions.front().otherRigidbody, b.getComponent<Rigidbody2D>());
  EXPECT_EQ(log.lines.back(), "stay Ground");
  EXPECT_TRUE(b.getComponent<BoxCollider2D>()->isTouching(
      *scene().find("Ground")->getComponent<TilemapCollider2D>()));
}

// Does something to the other side (or itself) from inside a callback.
class Reaction : public Component {
 public:
  std::function<void(Collider2D&)> onEnter;
  void onTriggerEnter(Collider2D& o) override {
    if (onEnter) onEnter(o);
  }
  void onCollisionEnter(const Collision2D& c) override {
    if (onEnter) onEnter(*c.other);
  }
};

TEST_F(PhysicsContactTest, DestroyingAndDisablingInsideCallbacksIsSafeAndReportsExits) {
  // Three coins in the walker's path: the first is destroyed when touched, the second has its
  // collider disabled, the third deactivates its object; a fourth, solid block is destroyed from
  // a collision callback along with the object that reacted.
  Walker w = makeWalker(*this, scene(), {0, 0.5f});
  staticBox("CoinA", {3, 0}, {0.5f, 0.5f}, true);
  GameObject& coinB = staticBox("CoinB", {6, 0}, {0.5f, 0.5f}, true);
  GameObject& coinC = staticBox("CoinC", {9, 0}, {0.5f, 0.5f}, true);
  auto& logB = coinB.addComponent<ContactLog>();
  auto& react = w.sensor->addComponent<Reaction>();
  int made = 0;
  react.onEnter = [&](Collider2D& o) {
    GameObject& obj = o.gameObject();
    if (obj.name() == "CoinA") {
      scene().destroy(obj);
      // New objects made in a callback join in.
      staticBox("Spawned" + std::to_string(made++), {11, 0}, {1, 1}, true);
    } else if (obj.name() == "CoinB") {
      o.setEnabled(false);
    } else if (obj.name() == "CoinC") {
      obj.setActive(false);
    }
  };
  body(*w.root).setVelocity({10, 0});
  seconds(1.2);
  auto& lines = w.sensorLog->lines;
  auto countOf = [&](const std::string& l) { return w.sensorLog->count(l); };
  for (const char* coin : {"CoinA", "CoinB", "CoinC"}) {
    EXPECT_EQ(countOf(std::string("trigger-enter ") + coin), 1) << coin;
    EXPECT_EQ(countOf(std::string("trigger-exit ") + coin), 1) << coin;
    EXPECT_EQ(countOf(std::string("trigger-stay ") + coin), 0) << coin;
  }
  EXPECT_EQ(scene().find("CoinA"), nullptr);
  // The disabled collider's own object heard its exit too.
  EXPECT_EQ(logB.count("trigger-exit Feet"), 1);
  EXPECT_FALSE(coinC.activeSelf());
  EXPECT_EQ(made, 1);
  // The walker reached the spawned trigger.
  EXPECT_EQ(countOf("trigger-enter Spawned0"), 1);
  (void)lines;

  // A solid pair whose both sides destroy things in their callbacks.
  GameObject& wall = staticBox("Wall", {30, 0.5f}, {1, 3});
  auto& wallReact = wall.addComponent<Reaction>();
  wallReact.onEnter = [&](Collider2D& o) {
    scene().destroy(o.gameObject());  // the hero
    scene().destroy(wall);
  };
  body(*w.root).setVelocity({20, 0});
  seconds(1.5);
  EXPECT_EQ(scene().find("Hero"), nullptr);
  EXPECT_EQ(scene().find("Wall"), nullptr);
  steps(5);  // nothing left dangling
  EXPECT_EQ(world().touchingPairCount(), 0u);
}

TEST_F(PhysicsContactTest, ColliderDestroyedOutsideAStepReportsItsExitToTheOtherSide) {
  GameObject& zone = staticBox("Zone", {0, 0}, {4, 4}, true);
  GameObject& b = box("Box", {0, 0}, {1, 1});
  body(b).setGravityScale(0);
  auto& log = b.addComponent<ContactLog>();
  steps(3);
  EXPECT_EQ(log.count("trigger-enter Zone"), 1);
  // Destroyed from a frame step: it is gone at the end of that frame.
  scene().destroy(zone);
  steps(2);
  EXPECT_EQ(log.count("trigger-exit Zone"), 1);
  EXPECT_EQ(log.lines.back(), "trigger-exit Zone");
  EXPECT_EQ(world().touchingPairCount(), 0u);
}

TEST_F(PhysicsContactTest, SwitchingBodyTypeKeepsContactsThatStillHold) {
  tiles({"##########"});
  GameObject& zone = staticBox("Zone", {10, 3}, {4, 4}, true);  // around the box
  (void)zone;
  GameObject& b = box("Box", {10, 2.5f}, {1, 1});
  body(b).setFreezeRotation(true);
  GameObject& feet = scene().createObject("Feet", &b);
  feet.setLocalPosition({0, -0.5f, 0});
  feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f}, Vec2{}, true);
  auto& feetLog = feet.addComponent<ContactLog>();
  auto& log = b.addComponent<ContactLog>();
  seconds(0.5);
  ASSERT_EQ(log.count("enter Ground"), 1);
  ASSERT_EQ(log.count("trigger-enter Zone"), 1);
  ASSERT_EQ(feetLog.count("trigger-enter Ground"), 1);
  log.clear();
  feetLog.clear();

  // Kinematic: the solid contact with static ground ends (kinematic bodies do not collide with
  // static ones); the triggers still touch and stay silent.
  body(b).setBodyType(BodyType::Kinematic);
  steps(3);
  EXPECT_EQ(log.count("exit Ground"), 1);
  EXPECT_EQ(log.count("trigger-exit Zone"), 0);
  EXPECT_EQ(log.count("trigger-stay Zone"), 3);
  EXPECT_EQ(feetLog.count("trigger-exit Ground"), 0);
  EXPECT_EQ(feetLog.count("trigger-stay Ground"), 3);
  log.clear();
  feetLog.clear();

  // Static: triggers on two static bodies do not touch; everything exits once.
  body(b).setBodyType(BodyType::Static);
  steps(3);
  EXPECT_EQ(log.count("trigger-exit Zone"), 1);
  EXPECT_EQ(feetLog.count("trigger-exit Ground"), 1);
  EXPECT_EQ(world().touchingPairCount(), 0u);
  log.clear();
  feetLog.clear();

  // Dynamic again: everything enters again, once.
  body(b).setBodyType(BodyType::Dynamic);
  steps(3);
  EXPECT_EQ(log.count("enter Ground"), 1);
  EXPECT_EQ(log.count("trigger-enter Zone"), 1);
  EXPECT_EQ(feetLog.count("trigger-enter Ground"), 1);
  log.clear();
  feetLog.clear();

  // Kinematic and straight back within one frame: nothing at all changes.
  body(b).setIsKinematic(true);
  body(b).setIsKinematic(false);
  steps(2);
  EXPECT_EQ(log.count("exit Ground"), 0);
  EXPECT_EQ(log.count("stay Ground"), 2);
  EXPECT_EQ(feetLog.count("trigger-stay Ground"), 2);
  EXPECT_NEAR(b.position().y, 2.5f, 0.02f);
}

TEST_F(PhysicsContactTest, RetypingInsideACallbackIsSafe) {
  tiles({"##########"});
  GameObject& b = box("Box", {10, 5}, {1, 1});
  auto& react = b.addComponent<Reaction>();
  react.onEnter = [&](Collider2D&) { body(b).setBodyType(BodyType::Static); };
  auto& log = b.addComponent<ContactLog>();
  seconds(1);
  EXPECT_EQ(log.count("enter Ground"), 1);
  EXPECT_EQ(log.count("exit Ground"), 1);  // static does not touch static
  float y = b.position().y;
  seconds(0.5);
  EXPECT_FLOAT_EQ(b.position().y, y);  // stays where it landed
  EXPECT_EQ(body(b).velocity(), Vec2{});
}

TEST_F(PhysicsContactTest, IgnoredPairsPassThroughAndMayBeRestored) {
  GameObject& floorA = staticBox("FloorA", {0, 0}, {10, 1});
  GameObject& b = box("Box", {0, 3}, {1, 1});
  auto& log = b.addComponent<ContactLog>();
  seconds(0.5);
  ASSERT_EQ(log.count("enter FloorA"), 1);
  EXPECT_NEAR(b.position().y, 1.f, 0.02f);
  Physics2D::ignoreCollision(*b.getComponent<BoxCollider2D>(),
                             *floorA.getComponent<BoxCollider2D>());
  EXPECT_TRUE(Physics2D::getIgnoreCollision(*floorA.getComponent<BoxCollider2D>(),
                                            *b.getComponent<BoxCollider2D>()));
  steps(1);
  EXPECT_EQ(log.count("exit FloorA"), 1);  // the touching pair ended with an exit
  seconds(0.5);
  EXPECT_LT(b.position().y, -1.f);  // fell through
  // A trigger pair can be ignored as well (a hidden enemy and the hero's trigger).
  GameObject& zone = staticBox("Zone", {0, -20}, {4, 4}, true);
  Physics2D::ignoreCollision(*b.getComponent<BoxCollider2D>(), *zone.getComponent<BoxCollider2D>());
  b.setPosition({0, -20, 0});
  body(b).setGravityScale(0);
  body(b).setVelocity({});
  steps(3);
  EXPECT_EQ(log.count("trigger-enter Zone"), 0);
  Physics2D::ignoreCollision(*b.getComponent<BoxCollider2D>(), *zone.getComponent<BoxCollider2D>(),
                             false);
  steps(2);
  EXPECT_EQ(log.count("trigger-enter Zone"), 1);
}

TEST_F(PhysicsContactTest, LayerMatrixDecidesWhichLayersTouch) {
  struct Case {
    const char* a;
    const char* b;
    bool touch;
  };
  const Case cases[] = {
      {"Default", "Default", true},       {"Player", "Enemy", true},
      {"Bullet", "Bullet", false},        {"Bullet", "Player", true},
      {"UI", "Default", false},           {"Debris", "Default", true},
      {"Debris", "Player", false},        {"Water", "Player", true},
      {"Ignore Raycast", "Player", true}, {"Enemy", "Enemy", false},
      {"Enemy", "Ignore Raycast", true},
  };
  float x = 0;
  for (const Case& c : cases) {
    GameObject& lower = staticBox(std::string("L-") + c.a + c.b, {x, 0}, {2, 1});
    lower.setLayer(Layers::nameToLayer(c.a));
    GameObject& upper = box(std::string("U-") + c.a + c.b, {x, 2}, {1, 1});
    upper.setLayer(Layers::nameToLayer(c.b));
    x += 10;
  }
  seconds(1);
  x = 0;
  for (const Case& c : cases) {
    GameObject* upper = scene().find(std::string("U-") + c.a + c.b);
    ASSERT_NE(upper, nullptr);
    if (c.touch)
      EXPECT_NEAR(upper->position().y, 1.f, 0.05f) << c.a << " / " << c.b;
    else
      EXPECT_LT(upper->position().y, -2.f) << c.a << " / " << c.b;
    EXPECT_EQ(Layers::collides(Layers::nameToLayer(c.a), Layers::nameToLayer(c.b)), c.touch);
  }
  // The matrix is symmetric and names map both ways.
  for (int a = 0; a < layer::Count; ++a)
    for (int b = 0; b < layer::Count; ++b)
      EXPECT_EQ(Layers::collides(a, b), Layers::collides(b, a));
  EXPECT_EQ(Layers::layerToName(Layers::nameToLayer("Default2")), "Default2");
  EXPECT_EQ(Layers::nameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(layerMask({"Default", "Default2"}),
            layerBit(layer::Default) | layerBit(layer::Default2));
}

TEST_F(PhysicsContactTest, ChangingALayerWhileTouchingEndsTheContact) {
  GameObject& floor = staticBox("Floor", {0, 0}, {10, 1});
  GameObject& b = box("Box", {0, 1}, {1, 1});
  auto& log = b.addComponent<ContactLog>();
  seconds(0.3);
  ASSERT_EQ(log.count("enter Floor"), 1);
  floor.setLayer(layer::UI);
  steps(2);
  EXPECT_EQ(log.count("exit Floor"), 1);
  EXPECT_LT(b.position().y, 1.f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsContactTest, TurningIntoATriggerWhileTouchingSwapsTheKindOfContact) {
  // A dead enemy's collider becomes a trigger and it falls out of the level: the solid contact
  // exits, the trigger contact enters, and it falls through.
  GameObject& floor = staticBox("Floor", {0, 0}, {10, 1});
  (void)floor;
  GameObject& b = box("Enemy", {0, 1}, {1, 1});
  auto& log = b.addComponent<ContactLog>();
  seconds(0.3);
  ASSERT_EQ(log.count("enter Floor"), 1);
  b.getComponent<BoxCollider2D>()->setIsTrigger(true);
  steps(2);
  EXPECT_EQ(log.count("exit Floor"), 1);
  EXPECT_EQ(log.count("trigger-enter Floor"), 1);
  seconds(1);
  EXPECT_EQ(log.count("trigger-exit Floor"), 1);
  EXPECT_LT(b.position().y, -2.f);
}

}  // namespace
}  // namespace physics_test
