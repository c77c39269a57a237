// Static triggers (trigger colliders without a body, like coins and tile triggers) are kept out of
// Box2D's broad phase and found by a pass of their own. Each scene here is played twice: with
// the triggers as such colliders, and with each trigger on a static body of its own, which Box2D
// handles itself. The contact callbacks, step by step, must be the same.
#include <algorithm>
#include <functional>
#include <memory>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// One callback line per step: "<step> <object>: <callback> <other>", sorted within a step (Box2D
// and the pass may order the callbacks of one step differently).
class StepLog {
 public:
  int step = 0;
  std::vector<std::string> lines;
  std::vector<std::string> sorted() const {
    std::vector<std::string> out = lines;
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a) < std::stoi(b) || (std::stoi(a) == std::stoi(b) && a < b);
    });
    return out;
  }
};

class Recorder : public Component {
 public:
  StepLog* log = nullptr;
  void onTriggerEnter(Collider2D& o) override { add("enter", o); }
  void onTriggerStay(Collider2D& o) override { add("stay", o); }
  void onTriggerExit(Collider2D& o) override { add("exit", o); }

 private:
  void add(const char* what, Collider2D& o) {
    log->lines.push_back(std::to_string(log->step) + " " + gameObject().name() + ": " + what + " " +
                         o.gameObject().name());
  }
};

// A scene played in one of the two ways.
class Stage {
 public:
  explicit Stage(bool onStaticBodies) : bodies_(onStaticBodies) {}
  Engine engine;
  StepLog log;
  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return scene().extension<PhysicsWorld>(); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      ++log.step;
      engine.step(0.02);
    }
  }
  GameObject& recorded(GameObject& o) {
    o.addComponent<Recorder>().log = &log;
    return o;
  }
  GameObject& trigger(const std::string& name, Vec2 pos, Vec2 size = {1.2f, 1.2f}) {
    GameObject& o = scene().createObject(name);
    o.setPosition({pos.x, pos.y, 0});
    if (bodies_) o.addComponent<Rigidbody2D>(BodyType::Static);
    o.addComponent<BoxCollider2D>(size, Vec2{}, true);
    return recorded(o);
  }
  GameObject& mover(const std::string& name, Vec2 pos, BodyType type = BodyType::Dynamic) {
    GameObject& o = scene().createObject(name);
    o.setPosition({pos.x, pos.y, 0});
    o.addComponent<Rigidbody2D>(type);
    o.addComponent<BoxCollider2D>(Vec2{1, 1});
    return recorded(o);
  }
  void floor() {
    TileGrid g;
    g.width = 20;
    g.height = 1;
    g.originX = -20;
    g.originY = -2;
    g.cells.assign(20, TileShape::Solid);
    scene().createObject("Floor").addComponent<TilemapCollider2D>(std::move(g));
  }

 private:
  bool bodies_;
};

using Scenario = std::function<void(Stage&)>;

void expectSameAsOnBodies(const Scenario& play) {
  Stage triggers(false), bodies(true);
  play(triggers);
  play(bodies);
  auto a = triggers.log.sorted(), b = bodies.log.sorted();
  ASSERT_FALSE(b.empty());
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "(nothing)";
    std::string y = i < b.size() ? b[i] : "(nothing)";
    ASSERT_EQ(x, y) << "callback " << i;
  }
}

}  // namespace

TEST(StaticTriggers, AStackFallenThroughEntersStaysAndExitsEachOnce) {
  expectSameAsOnBodies([](Stage& s) {
    s.floor();
    for (int i = 0; i < 40; ++i) s.trigger("Coin" + std::to_string(i), {-10, 4});
    s.mover("Hero", {-10, 9});
    s.steps(150);  // through the stack, onto the floor, and asleep there
  });
  Stage s(false);
  s.floor();
  for (int i = 0; i < 40; ++i) s.trigger("Coin", {-10, 4});
  s.mover("Hero", {-10, 9});
  s.steps(150);
  int enters = 0, exits = 0;
  for (auto& l : s.log.lines) {
    enters += l.find("Hero: enter Coin") != std::string::npos;
    exits += l.find("Hero: exit Coin") != std::string::npos;
  }
  EXPECT_EQ(enters, 40);
  EXPECT_EQ(exits, 40);
}

TEST(StaticTriggers, ASleepingBodyKeepsItsTriggersUntilTheyGo) {
  expectSameAsOnBodies([](Stage& s) {
    s.floor();
    GameObject& zone = s.trigger("Zone", {-10, 0.5f}, {3, 3});
    GameObject& hero = s.mover("Hero", {-10, 3});
    s.steps(120);  // landed in the zone and fell asleep
    zone.setActive(false);
    s.steps(5);
    zone.setActive(true);
    s.steps(5);
    s.scene().destroy(zone);
    s.steps(5);
    hero.getComponent<Rigidbody2D>()->setSimulated(false);
    s.steps(5);
  });
}

// A static trigger moved onto a body at rest wakes it (a static body does not: that differs
// from Box2D's own by design), and the body enters it in the next step.
TEST(StaticTriggers, OneMovedOntoASleepingBodyWakesItAndIsEntered) {
  Stage s(false);
  s.floor();
  GameObject& other = s.trigger("Other", {-4, 0.5f}, {3, 3});
  GameObject& hero = s.mover("Hero", {-10, 1});
  s.steps(120);
  ASSERT_TRUE(s.log.lines.empty());
  other.setPosition({-10, 1, 0});
  s.steps(1);
  auto lines = s.log.sorted();
  EXPECT_EQ(lines, (std::vector<std::string>{"121 Hero: enter Other", "121 Other: enter Hero"}));
  other.setPosition({-4, 1, 0});
  s.steps(1);
  lines = s.log.sorted();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "122 Hero: exit Other"), 1);
  (void)hero;
}

TEST(StaticTriggers, TriggersTurnedSolidAndBackAndKinematicVisitors) {
  expectSameAsOnBodies([](Stage& s) {
    s.floor();
    GameObject& shelf = s.trigger("Shelf", {-10, 3}, {4, 1});
    s.mover("Hero", {-10, 7});
    s.trigger("Gate", {-2, 4});
    GameObject& lift = s.mover("Lift", {-6, 4}, BodyType::Kinematic);
    lift.getComponent<Rigidbody2D>()->setVelocity({2, 0});
    shelf.getComponent<BoxCollider2D>()->setIsTrigger(false);  // the hero lands on it
    s.steps(60);
    shelf.getComponent<BoxCollider2D>()->setIsTrigger(true);  // and falls through to the floor
    s.steps(60);
  });
}

TEST(StaticTriggers, QueriesFindThemOnlyWhenAskedTo) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& coin = scene.createObject("Coin");
  coin.setPosition({3, 3, 0});
  coin.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  PhysicsWorld& world = scene.extension<PhysicsWorld>();
  PhysicsSettings& settings = Physics2D::settings();
  bool before = settings.queriesHitTriggers;
  settings.queriesHitTriggers = false;
  EXPECT_EQ(world.overlapPoint({3, 3}), nullptr);
  EXPECT_FALSE(world.raycast({0, 3}, {1, 0}, 10).has_value());
  settings.queriesHitTriggers = true;
  EXPECT_NE(world.overlapPoint({3, 3}), nullptr);
  EXPECT_EQ(world.overlapBox({3.4f, 3}, {0.5f, 0.5f}).size(), 1u);
  EXPECT_EQ(world.overlapCircle({2, 3}, 0.6f).size(), 1u);
  auto hit = world.raycast({0, 3}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, 2.5f, 0.02f);
  EXPECT_EQ(world.raycastAll({0, 3}, {1, 0}, 10).size(), 1u);
  // The nearer of a solid and a trigger.
  GameObject& wall = scene.createObject("Wall");
  wall.setPosition({5, 3, 0});
  wall.addComponent<BoxCollider2D>(Vec2{1, 1});
  hit = world.raycast({0, 3}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &coin);
  hit = world.raycast({10, 3}, {-1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &wall);
  EXPECT_EQ(world.raycastAll({0, 3}, {1, 0}, 10).size(), 2u);
  settings.queriesHitTriggers = before;
}

}  // namespace physics_test
