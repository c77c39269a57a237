// What keeps a crowd of walkers cheap must not change what they see: terrain rays answer as
// rays through the whole world do, stays reach the components that listen (from either side),
// and a sensor that skips some contacts makes none with exactly those.
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsCrowdTest = PhysicsTest;

// A mask with a layer nobody uses: the same answer as the terrain mask, found through the
// broad phase instead of the terrain tree.
const LayerMask kTerrain = layerMask({"Default", "Default2"});
const LayerMask kTerrainAndWater = kTerrain | layerMask({"Water"});

void expectSameHit(const std::optional<RaycastHit2D>& a, const std::optional<RaycastHit2D>& b,
                   const std::string& where) {
  ASSERT_EQ(a.has_value(), b.has_value()) << where;
  if (!a) return;
  EXPECT_EQ(a->collider, b->collider) << where;
  EXPECT_EQ(a->normal.x, b->normal.x) << where;
  EXPECT_EQ(a->normal.y, b->normal.y) << where;
  EXPECT_EQ(a->point.x, b->point.x) << where;
  EXPECT_EQ(a->point.y, b->point.y) << where;
}

TEST_F(PhysicsCrowdTest, TerrainRaysAnswerAsRaysThroughTheWholeWorld) {
  tiles({"...#/\\....a..", "#############"});
  GameObject& block = box("Block", {9, 6}, {2, 2}, BodyType::Kinematic);
  GameObject& crate = box("Crate", {15, 8}, {1.5f, 1.5f});
  crate.setLayer(layer::Default2);
  for (int i = 0; i < 6; ++i)
    box("Walker" + std::to_string(i), {2.f + 3.f * i, 5}, {1.5f, 1.6f}).setLayer(layer::Enemy);
  steps(20);
  body(block).setVelocity({3, 0});
  for (int round = 0; round < 4; ++round) {
    steps(10);
    for (float x = -0.5f; x < 27; x += 0.37f) {
      const std::string where = "round " + std::to_string(round) + " x " + std::to_string(x);
      expectSameHit(Physics2D::raycast({x, 12}, {0, -1}, 14, kTerrain),
                    Physics2D::raycast({x, 12}, {0, -1}, 14, kTerrainAndWater), where);
      auto all = Physics2D::raycastAll({x, 12}, {0, -1}, 14, kTerrain);
      auto wide = Physics2D::raycastAll({x, 12}, {0, -1}, 14, kTerrainAndWater);
      ASSERT_EQ(all.size(), wide.size()) << where;
      for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].collider, wide[i].collider);
    }
    expectSameHit(Physics2D::raycast({-2, 3}, {1, 0}, 30, kTerrain),
                  Physics2D::raycast({-2, 3}, {1, 0}, 30, kTerrainAndWater), "sideways");
  }
}

TEST_F(PhysicsCrowdTest, TerrainRaysFollowMovedDisabledAndRelayeredColliders) {
  tiles({"##########"});
  GameObject& ledge = staticBox("Ledge", {4, 6}, {2, 1});
  GameObject& lift = box("Lift", {10, 6}, {2, 1}, BodyType::Kinematic);
  steps(2);
  auto nameAt = [&](float x) {
    auto hit = Physics2D::raycast({x, 12}, {0, -1}, 14, kTerrain);
    auto wide = Physics2D::raycast({x, 12}, {0, -1}, 14, kTerrainAndWater);
    EXPECT_EQ(hit ? hit->collider : nullptr, wide ? wide->collider : nullptr) << x;
    return hit ? hit->collider->gameObject().name() : std::string("nothing");
  };
  EXPECT_EQ(nameAt(4), "Ledge");
  EXPECT_EQ(nameAt(10), "Lift");

  ledge.setPosition({14, 6, 0});  // moved by its transform
  body(lift).setVelocity({-5, 0});
  steps(25);  // the lift is now near x 7.5
  EXPECT_EQ(nameAt(4), "Ground");
  EXPECT_EQ(nameAt(14), "Ledge");
  EXPECT_EQ(nameAt(7.5f), "Lift");
  EXPECT_EQ(nameAt(10), "Ground");

  body(lift).setVelocity({0, 0});
  body(lift).setSimulated(false);
  steps(1);
  EXPECT_EQ(nameAt(7.5f), "Ground");
  body(lift).setSimulated(true);
  steps(1);
  EXPECT_EQ(nameAt(7.5f), "Lift");

  ledge.setLayer(layer::Enemy);
  steps(1);
  EXPECT_EQ(nameAt(14), "Ground");
  auto enemies = Physics2D::raycast({14, 12}, {0, -1}, 14, layerMask({"Enemy"}));
  ASSERT_TRUE(enemies);
  EXPECT_EQ(enemies->collider->gameObject().name(), "Ledge");

  scene().destroy(lift);
  steps(1);
  EXPECT_EQ(nameAt(7.5f), "Ground");
}

// Listens to enters only: after the first stay it is sent no more.
class EnterOnly : public Component {
 public:
  int enters = 0;
  void onTriggerEnter(Collider2D&) override { ++enters; }
  void onCollisionEnter(const Collision2D&) override { ++enters; }
};

TEST_F(PhysicsCrowdTest, StaysReachTheSideThatListensWithItsOwnView) {
  // Each case: which of the ground (the pair's first side) and the box listen.
  struct Case {
    bool groundListens, boxListens;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    Engine e;
    Scene& s = e.scene();
    GameObject& ground = s.createObject("Ground");
    ground.addComponent<BoxCollider2D>(Vec2{10, 1});
    ground.addComponent<EnterOnly>();
    GameObject& crate = s.createObject("Crate");
    crate.setPosition({0, 1.2f, 0});
    crate.addComponent<Rigidbody2D>();
    crate.addComponent<BoxCollider2D>(Vec2{1, 1});
    crate.addComponent<EnterOnly>();
    for (int i = 0; i < 30; ++i) e.step(0.02);
    // Listeners added late still hear every stay from then on.
    ContactLog* groundLog = c.groundListens ? &ground.addComponent<ContactLog>() : nullptr;
    ContactLog* crateLog = c.boxListens ? &crate.addComponent<ContactLog>() : nullptr;
    for (int i = 0; i < 10; ++i) e.step(0.02);
    if (groundLog) {
      EXPECT_EQ(groundLog->count("stay Crate"), 10);
      for (const Collision2D& col : groundLog->collisions)
        EXPECT_NEAR(col.normal.y, -1.f, 1e-4f);  // from the crate down
    }
    if (crateLog) {
      EXPECT_EQ(crateLog->count("stay Ground"), 10);
      for (const Collision2D& col : crateLog->collisions) {
        EXPECT_NEAR(col.normal.y, 1.f, 1e-4f);  // from the ground up
        EXPECT_EQ(&col.gameObject(), &ground);
        EXPECT_FALSE(col.contacts.empty());
      }
    }
    EXPECT_EQ(ground.getComponent<EnterOnly>()->enters, 1);
    EXPECT_EQ(crate.getComponent<EnterOnly>()->enters, 1);
  }
}

TEST_F(PhysicsCrowdTest, ASensorSkipsExactlyTheContactsItNamed) {
  // The sensor rides a body through a row of things; each case says whether it meets it.
  struct Thing {
    const char* name;
    const char* tag;
    bool trigger;
    BodyType type;  // Static: a collider without a body
    bool met;
  };
  const Thing things[] = {
      {"Terrain", "Physics", false, BodyType::Static, false},
      {"Wall", "Wall", false, BodyType::Static, true},
      {"Crate", "Physics", false, BodyType::Kinematic, true},
      {"OtherSensor", "Sensor", true, BodyType::Kinematic, false},
      {"Coin", "Coin", true, BodyType::Static, true},
      {"StaticSensor", "Sensor", true, BodyType::Static, false},
  };
  GameObject& rider = scene().createObject("Rider");
  rider.setPosition({-3, 0, 0});
  auto& rb = rider.addComponent<Rigidbody2D>(BodyType::Kinematic);
  GameObject& sensor = scene().createObject("Sense", &rider);
  sensor.setTag("Sensor");
  auto& box = sensor.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  box.skipContacts("Physics", "Sensor");
  auto& log = sensor.addComponent<ContactLog>();
  float x = 0;
  for (const Thing& t : things) {
    GameObject& o = scene().createObject(t.name);
    o.setTag(t.tag);
    o.setPosition({x, 0, 0});
    if (t.type != BodyType::Static) o.addComponent<Rigidbody2D>(t.type);
    o.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, t.trigger);
    x += 3;
  }
  rb.setVelocity({6, 0});
  seconds(3.5);
  for (const Thing& t : things)
    EXPECT_EQ(log.count(std::string("trigger-enter ") + t.name), t.met ? 1 : 0) << t.name;
}

TEST_F(PhysicsCrowdTest, SkippingWhileTouchingEndsTheContact) {
  tiles({"#####"});
  GameObject& walker = box("Walker", {4, 2.5f}, {1, 1});
  GameObject& sensor = scene().createObject("Sense", &walker);
  auto& box = sensor.addComponent<BoxCollider2D>(Vec2{1.4f, 1.4f}, Vec2{}, true);
  auto& log = sensor.addComponent<ContactLog>();
  steps(10);
  ASSERT_EQ(log.count("trigger-enter Ground"), 1);
  box.skipContacts("Physics", "");
  log.clear();
  steps(3);
  EXPECT_EQ(log.count("trigger-exit Ground"), 1);
  EXPECT_EQ(log.count("trigger-stay Ground"), 0);
  box.skipContacts("", "");
  steps(3);
  EXPECT_EQ(log.count("trigger-enter Ground"), 1);
}

}  // namespace
}  // namespace physics_test
