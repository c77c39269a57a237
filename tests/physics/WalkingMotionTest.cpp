// A body with walking motion is moved by the engine, not by Box2D's solver: it must stand, fall,
// stop at walls and ceilings, take slopes, one-way floors and lifts as a simulated box does, and
// still meet triggers and dynamic bodies.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsWalkingTest = PhysicsTest;

constexpr Vec2 kWalkerSize{1.5f, 1.6f};

class Walkers : public PhysicsTest {
 protected:
  GameObject& walker(const std::string& name, Vec2 pos, bool walking = true) {
    GameObject& o = box(name, pos, kWalkerSize);
    body(o).setFreezeRotation(true);
    body(o).setWalkingMotion(walking);
    o.getComponent<BoxCollider2D>()->setFriction(0);
    return o;
  }
  static Rect boundsOf(GameObject& o) { return o.getComponent<BoxCollider2D>()->bounds(); }
};

TEST_F(Walkers, FallsAndRestsWhereASimulatedBoxRests) {
  tiles({"..............", "##############"});  // the ground's top is at 2
  GameObject& walking = walker("Walking", {6, 9});
  GameObject& simulated = walker("Simulated", {18, 9}, false);
  int landedWalking = -1, landedSimulated = -1;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    if (landedWalking < 0 && boundsOf(walking).y < 2.05f) landedWalking = i;
    if (landedSimulated < 0 && boundsOf(simulated).y < 2.05f) landedSimulated = i;
  }
  EXPECT_NEAR(boundsOf(walking).y, 2, 0.01f);
  EXPECT_NEAR(boundsOf(walking).y, boundsOf(simulated).y, 0.02f);
  EXPECT_NEAR(landedWalking, landedSimulated, 1);
  EXPECT_EQ(body(walking).velocity().y, 0);
  EXPECT_TRUE(body(walking).isAwake());
}

TEST_F(Walkers, WallsOnEitherSideStopItAndTakeItsSpeed) {
  tiles({"#..........#", "#..........#", "############"});  // walls inside at x 2 and x 22
  struct Case {
    float speed;
    float wall;  // where its leading side must end
  };
  for (const Case c : {Case{6, 22}, Case{-6, 2}}) {
    GameObject& w = walker("Walker", {12, 2.8f});
    body(w).setVelocity({c.speed, 0});
    seconds(3);
    const Rect b = boundsOf(w);
    const float side = c.speed > 0 ? b.x + b.w : b.x;
    EXPECT_NEAR(side, c.wall, 0.02f) << c.speed;
    EXPECT_EQ(body(w).velocity().x, 0) << c.speed;
    scene().destroy(w);
    steps(1);
  }
}

TEST_F(Walkers, TakeHillsOfEitherSlopeAtTheWalkingSpeed) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    float midSlope;  // where the rising slope is half way up (at 3)
  };
  // A hill one tile high on a floor whose top is at 2: its top is at 4.
  const Case cases[] = {
      {"45 degrees", {"......./#\\........", "##################"}, 15},
      {"22.5 degrees", {"......ab#cd.......", "##################"}, 14},
  };
  for (const Case& c : cases) {
    GameObject& ground = tiles(c.rows);
    GameObject& w = walker("Walker", {4, 2.8f});
    float highest = 0, lowest = 100, midway = 0;
    for (int i = 0; i < 320; ++i) {
      body(w).setVelocity({4, body(w).velocity().y});  // as a walker's step sets it
      steps(1);
      const Rect b = boundsOf(w);
      if (b.x > 16.2f && b.x + b.w < 17.8f) highest = std::max(highest, b.y);  // over the top
      lowest = std::min(lowest, b.y);
      if (std::abs(b.x + b.w / 2 - c.midSlope) < 0.05f) midway = b.y;  // stands on its middle
    }
    EXPECT_NEAR(midway, 3, 0.06f) << c.name;
    EXPECT_NEAR(highest, 4, 0.03f) << c.name;
    EXPECT_GT(lowest, 2 - 0.02f) << c.name;
    EXPECT_GT(boundsOf(w).x, 24) << c.name << ": over the hill and on";
    EXPECT_NEAR(boundsOf(w).y, 2, 0.05f) << c.name;
    scene().destroy(w);
    scene().destroy(ground);
    steps(1);
  }
}

TEST_F(Walkers, AOneWayFloorHoldsWhatComesDownOnlyAndACeilingStopsARise) {
  tiles({"##########", "..........", "..........", "..---.....", "..........", "##########"});
  // Ground top at 2, the one-way run's top at 6 (x 4 to 10), the ceiling's underside at 10.
  GameObject& jumper = walker("Jumper", {7, 2.8f});
  GameObject& riser = walker("Riser", {15, 2.8f});
  body(jumper).setVelocity({0, 17});
  body(riser).setVelocity({0, 40});
  float riserTop = 0;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    riserTop = std::max(riserTop, boundsOf(riser).y + boundsOf(riser).h);
  }
  EXPECT_NEAR(boundsOf(jumper).y, 6, 0.01f) << "up through the one-way floor, and onto it";
  EXPECT_LE(riserTop, 10 + 0.01f);
  EXPECT_GT(riserTop, 10 - 0.05f);
  EXPECT_NEAR(boundsOf(riser).y, 2, 0.01f);
}

TEST_F(Walkers, ALiftCarriesItUpAndItFollowsTheLiftDown) {
  tiles({"..............", "##############"});
  GameObject& lift = box("Lift", {8, 4}, {6, 1}, BodyType::Kinematic);  // top at 4.5
  GameObject& w = walker("Walker", {8, 5.5f});
  steps(20);
  EXPECT_NEAR(boundsOf(w).y, 4.5f, 0.01f);
  body(lift).setVelocity({0, 3});
  seconds(1);
  EXPECT_NEAR(boundsOf(w).y, 7.5f, 0.1f);
  body(lift).setVelocity({0, -2});
  seconds(1);
  body(lift).setVelocity({0, 0});
  steps(10);
  EXPECT_NEAR(boundsOf(w).y, 5.5f, 0.01f);
}

TEST_F(Walkers, MeetTriggersOtherWalkersAndDynamicBodies) {
  tiles({"......................", "######################"});
  GameObject& w = walker("Walker", {4, 2.8f});
  auto& log = w.addComponent<ContactLog>();
  staticBox("Water", {12, 3}, {2, 2}, true);
  // Another walker ahead with a sensor child: it sees the first one's body come.
  GameObject& other = walker("Other", {22, 2.8f});
  GameObject& sensor = scene().createObject("Sensor", &other);
  sensor.addComponent<BoxCollider2D>(kWalkerSize, Vec2{}, true);
  auto& sensorLog = sensor.addComponent<ContactLog>();
  // A dynamic ball dropped onto the walker's path.
  GameObject& ball = box("Ball", {40, 8}, {1, 1});
  auto& ballLog = ball.addComponent<ContactLog>();
  steps(5);
  body(w).setVelocity({6, 0});
  steps(200);  // through the water, into the other walker and past it (they pass each other)
  EXPECT_EQ(log.count("trigger-enter Water"), 1);
  EXPECT_EQ(log.count("trigger-exit Water"), 1);
  EXPECT_EQ(sensorLog.count("trigger-enter Walker"), 1);
  EXPECT_EQ(sensorLog.count("trigger-exit Walker"), 1);
  body(ball).setPosition({boundsOf(w).x + 0.75f, 6});
  body(w).setVelocity({0, 0});
  steps(30);
  EXPECT_GE(ballLog.count("enter Walker"), 1) << "a dynamic body lands on it";
  EXPECT_NEAR(boundsOf(ball).y, boundsOf(w).y + kWalkerSize.y, 0.02f);
}

// Walkers read the ground under the ends of their box from the walking motion instead of casting
// rays: it must answer as a ray straight down through each end does (from above the box, as an
// end may be sunk in a slope), over flat ground, both slopes, crests, a ledge and a block below.
TEST_F(Walkers, TheFloorsUnderTheirEndsAreWhatRaysDownMeet) {
  tiles({"..................................", "......./#\\....ab#cd...............",
         "#########################.........."});
  staticBox("Block", {55, -3}, {8, 2});  // below the ledge: where it lands
  GameObject& w = walker("Walker", {4, 4.8f});
  const LayerMask terrain = layerMask({"Default"});
  int compared = 0, slopes = 0, none = 0;
  bool onBlock = false;
  for (int i = 0; i < 700; ++i) {
    body(w).setVelocity({4, body(w).velocity().y});
    steps(1);
    const Rect b = boundsOf(w);
    onBlock = onBlock || std::abs(b.y + 2) < 0.02f;
    for (bool right : {false, true}) {
      const float x = right ? b.x + b.w : b.x;
      const auto floor = body(w).floorUnder(right);
      auto ray = Physics2D::raycast({x, b.y + b.h}, {0, -1}, b.h + 2, terrain);
      const std::string where = "step " + std::to_string(i) + (right ? " right" : " left");
      ASSERT_EQ(floor.has_value(), ray.has_value())
          << where << " x " << x << " bottom " << b.y
          << (floor ? " floor depth " + std::to_string(floor->depth) : std::string())
          << (ray ? " ray distance " + std::to_string(ray->distance) : std::string());
      ++compared;
      if (!floor) {
        ++none;
        continue;
      }
      EXPECT_NEAR(floor->normal.x, ray->normal.x, 1e-3f) << where;
      EXPECT_NEAR(floor->normal.y, ray->normal.y, 1e-3f) << where;
      EXPECT_NEAR(floor->depth, ray->distance - b.h, 0.02f) << where;
      EXPECT_EQ(floor->collider, ray->collider) << where;
      slopes += floor->normal.x != 0;
    }
  }
  EXPECT_GT(slopes, 20);
  EXPECT_GT(none, 0) << "it walked off the ledge";
  EXPECT_TRUE(onBlock);
  EXPECT_EQ(compared, 1400);
}

TEST_F(Walkers, KeepTheirVelocityThroughTypeChangesAndTakeImpulses) {
  tiles({"..............................", "##############################"});
  GameObject& w = walker("Walker", {4, 2.8f});
  steps(5);
  body(w).setVelocity({3, 0});
  steps(5);
  body(w).setBodyType(BodyType::Kinematic);
  EXPECT_EQ(body(w).velocity().x, 3);
  const float x = boundsOf(w).x;
  seconds(1);
  EXPECT_NEAR(boundsOf(w).x - x, 3, 0.01f);
  body(w).setBodyType(BodyType::Dynamic);
  EXPECT_EQ(body(w).velocity().x, 3);
  body(w).addImpulse({0, 10});
  EXPECT_EQ(body(w).velocity().y, 10);
  steps(1);
  EXPECT_GT(boundsOf(w).y, 2.1f);
  body(w).setWalkingMotion(false);  // simulated from here, at the same speed
  EXPECT_NEAR(body(w).velocity().x, 3, 1e-4f);
}

}  // namespace
}  // namespace physics_test
