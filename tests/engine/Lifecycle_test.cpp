// The order of behaviour callbacks, deferred destruction and changes made inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {

// Steps an engine by hand and checks when components are called, when objects really go away, and
// what survives a scene reload. Recorder components append their id and the callback's name to
// this one shared log, so the order of entries shows how calls on different objects interleave.
// The fixture empties the log before each of its tests, and some tests empty it again midway to
// look at one frame alone. Further tests cover transforms, random ranges, teardown of linked
// components and scene extensions.
std::vector<std::string> g_log;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string name) : id(std::move(name)) {}
  void note(const char* what) { g_log.push_back(id + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

struct EngineTest : ::testing::Test {
  void SetUp() override {
    // The log is global and outlives the fixture, so entries of the test before must go first.
    g_log.clear();
    log::setQuiet(true);
  }
  Engine engine;
  Scene& scene() { return engine.scene(); }
  // 0.02 s frames: exactly one physics step each.
  void frame() { engine.step(0.02); }
};

TEST_F(EngineTest, CallbacksRunInTheDocumentedOrder) {
  GameObject& o = scene().createObject("a");
  o.addComponent<Recorder>("a");
  frame();
  scene().destroy(o);
  frame();
  std::vector<std::string> expected{"a.awake",  "a.onEnable",   "a.start",     "a.fixedUpdate",
                                    "a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"};
  // The second frame runs its steps before the destruction at its end.
  std::vector<std::string> got;
  // Takes the first six entries as they come, then only the two from the destruction, so the
  // repeated fixedUpdate, update and lateUpdate of the second frame stay out of the comparison.
  for (auto& s : g_log)
    if (got.size() < 6 || s == "a.onDisable" || s == "a.onDestroy") got.push_back(s);
  EXPECT_EQ(got, expected);
}

TEST_F(EngineTest, TemplateBehavioursFindEachOtherInAwake) {
  struct Needs : Component {
    bool found = false;
    void awake() override { found = getComponent<Recorder>() != nullptr; }
  };
  engine.registerTemplate("Pair", [](GameObject& o) {
    // Needs is added before the Recorder it looks for, so it can only find it if awake waits until
    // the whole template is built.
    o.addComponent<Needs>();
    o.addComponent<Recorder>("r");
  });
  GameObject* o = scene().instantiate("Pair", {3, 4, 0});
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->getComponent<Needs>()->found);
  EXPECT_EQ(o->position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(scene().instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool victimStillThere = false;
    void update() override {
      scene().destroy(*victim);
      // Runs after destroy() in the same update, so it would fail if destruction took effect at
      // once.
      victimStillThere = victim->getComponent<Recorder>() != nullptr;  // memory still valid
    }
  };
  GameObject& victim = scene().createObject("victim");
  victim.addComponent<Recorder>("v");
  GameObject& k = scene().createObject("killer");
  auto& killer = k.addComponent<Killer>();
  killer.victim = &victim;
  frame();
  EXPECT_TRUE(killer.victimStillThere);
  EXPECT_EQ(scene().find("victim"), nullptr);
  EXPECT_EQ(g_log.back(), "v.onDestroy");
  // The killer still holds a pointer to the victim, which is gone by now; switched off, it does
  // not pass that pointer to destroy() again in the next frame.
  killer.setEnabled(false);
  frame();
}

TEST_F(EngineTest, ChangesInsideCallbacksAreSafe) {
  // Each callback destroys itself, spawns a new object, disables a neighbour.
  struct Chaos : Component {
    Component* neighbour = nullptr;
    int updates = 0;
    void update() override {
      ++updates;
      GameObject& spawned = scene().createObject("spawned");
      spawned.addComponent<Recorder>("s");
      if (neighbour) neighbour->setEnabled(false);
      scene().destroy(gameObject());
      scene().destroy(gameObject());  // twice is harmless
    }
  };
  GameObject& a = scene().createObject("a");
  auto& chaos = a.addComponent<Chaos>();
  // Must be created after a: the last check relies on a's update coming first.
  GameObject& b = scene().createObject("b");
  auto& rec = b.addComponent<Recorder>("b");
  chaos.neighbour = &rec;
  frame();
  EXPECT_EQ(scene().find("a"), nullptr);
  EXPECT_FALSE(rec.isActiveAndEnabled());
  // The object created during update was not updated in that frame.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "s.update"), 0);
  // The first object was destroyed at the end of the last frame, so nothing spawns again and
  // exactly one "s.update" is expected.
  frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "s.update"), 1);
  // b was disabled during the first frame before its turn came, so it never updated.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.update"), 0);
}

TEST_F(EngineTest, DeactivatingAParentDisablesItsChildrenAndStopsTheirSteps) {
  GameObject& parent = scene().createObject("parent");
  GameObject& child = scene().createObject("child", &parent);
  child.addComponent<Recorder>("c");
  frame();
  g_log.clear();
  parent.setActive(false);
  // activeInHierarchy takes the parents into account, while activeSelf is the child's own switch,
  // which the parent leaves alone.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  frame();
  // Compares the whole log, so a single step of the child during the inactive frame would fail it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.onDisable"}));
  // By default find() passes over inactive objects; the second argument includes them.
  EXPECT_EQ(scene().find("child"), nullptr);
  EXPECT_NE(scene().find("child", true), nullptr);
  parent.setActive(true);
  // No frame has run since setActive, so onEnable is called from within it.
  EXPECT_EQ(g_log.back(), "c.onEnable");
}

TEST_F(EngineTest, ComponentsAreFoundOnChildrenAndParents) {
  GameObject& root = scene().createObject("root");
  root.setTag("Player");
  GameObject& mid = scene().createObject("mid", &root);
  GameObject& leaf = scene().createObject("leaf", &mid);
  auto& r = root.addComponent<Recorder>("root");
  auto& l = leaf.addComponent<Recorder>("leaf");
  // The search starts at the object itself: leaf finds its own Recorder, while mid has none and
  // goes up to root.
  EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &l);
  EXPECT_EQ(mid.getComponentInParent<Recorder>(), &r);
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(), &l);
  EXPECT_EQ(root.getComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
  EXPECT_EQ(scene().findWithTag("Player"), &root);
  leaf.setActive(false);
  // The only Recorder below mid sits on an inactive object, so it is found only when inactive ones
  // are asked for.
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid.getComponentInChildren<Recorder>(true), &l);
}

TEST_F(EngineTest, SceneReloadKeepsSurvivingObjectsAndTheirLinks) {
  int builds = 0;
  engine.registerScene("Level", [&](Scene& s) {
    ++builds;
    s.createObject("levelThing").addComponent<Recorder>("level");
  });
  ASSERT_TRUE(engine.loadSceneNow("Level"));
  GameObject& keeper = engine.scene().createObject("keeper");
  auto& kept = keeper.addComponent<Recorder>("keeper");
  engine.dontDestroyOnLoad(keeper);
  frame();
  engine.loadScene("Level");  // at the end of the frame
  frame();
  // One build from loadSceneNow and one from the deferred load.
  EXPECT_EQ(builds, 2);
  // The object keeps its address when it moves to the persistent scene, so references taken before
  // the reload stay valid.
  EXPECT_EQ(engine.persistentScene().find("keeper"), &keeper);
  EXPECT_EQ(&kept.gameObject(), &keeper);
  EXPECT_EQ(&kept.scene(), &engine.persistentScene());
  // Emptied so that both updates below must come from a frame after the reload.
  g_log.clear();
  frame();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "keeper.update"), g_log.end());
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "level.update"), g_log.end());
  EXPECT_FALSE(engine.loadSceneNow("Nowhere"));
}

TEST_F(EngineTest, PhysicsStepsFollowGameTimeOnAFixedStep) {
  GameObject& o = scene().createObject("o");
  o.addComponent<Recorder>("o");
  auto fixedSteps = [] { return std::count(g_log.begin(), g_log.end(), "o.fixedUpdate"); };
  for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);  // one second
  // One second holds 1 / 0.02 = 50 steps. A frame of 1/60 s is shorter than a step, so some of the
  // 60 frames run none.
  EXPECT_EQ(fixedSteps(), 50);
  engine.time().timeScale = 0;
  for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);
  // With a time scale of 0 game time stands still, so the count stays at 50.
  EXPECT_EQ(fixedSteps(), 50);
  engine.time().timeScale = 1;
  engine.step(2.0);  // a stall: bounded catch-up
  // Two seconds would be 100 steps, but one frame may run no more than maxStepsPerFrame.
  EXPECT_LE(fixedSteps(), 50 + engine.time().maxStepsPerFrame);
}

TEST_F(EngineTest, WorldTransformsComposeMirrorAndScale) {
  GameObject& parent = scene().createObject("p");
  parent.setLocalPosition({10, 5, 0});
  parent.setLocalScale({2, 2, 1});
  GameObject& child = scene().createObject("c", &parent);
  child.setLocalPosition({1, 1, 0});
  // The parent's scale applies before its position: 10 + 2 * 1 = 12, and 5 + 2 * 1 = 7 for y.
  EXPECT_FLOAT_EQ(child.position().x, 12);
  EXPECT_FLOAT_EQ(child.position().y, 7);
  parent.setLocalEulerAngles({0, 180, 0});  // facing left mirrors x
  // Now the offset of 2 points the other way: 10 - 2 = 8. The checks allow a small error because a
  // half turn is not exact in floats.
  EXPECT_NEAR(child.position().x, 8, 1e-4);
  EXPECT_NEAR(child.position().y, 7, 1e-4);
  // Sets a world position, so the parent's offset, scale and mirroring have to be undone to get
  // the local one: (0 - 10) / -2 = 5 for x.
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-4);
  EXPECT_NEAR(child.position().y, 0, 1e-4);
  // Re-parenting keeps the world pose.
  child.setParent(nullptr);
  EXPECT_NEAR(child.position().x, 0, 1e-4);
  // The child's own scale was 1; without a parent it has to take over the factor of 2 to look the
  // same.
  EXPECT_NEAR(child.lossyScale().x, 2, 1e-4);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is excluded for integers, giving -3 to 3, whereas the float range below may
    // reach its end.
    int x = a.range(-3, 4);
    EXPECT_EQ(x, b.range(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    float f = a.range(1.f, 2.f);
    // The value is not needed, but b must draw as often as a or their sequences drift apart.
    b.range(1.f, 2.f);
    EXPECT_GE(f, 1.f);
    EXPECT_LE(f, 2.f);
    differs |= c.range(-3, 4) != x;
  }
  EXPECT_TRUE(differs);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace

namespace {
// A behaviour that reads its partner when it is disabled, as interface labels do.
struct Partner : engine::Component {
  Partner* other = nullptr;
  // 0 until onDisable has run with a partner set, then 1 if the partner was still active itself, 2
  // if not.
  int seen = 0;
  void onDisable() override {
    if (other) seen = other->gameObject().activeSelf() ? 1 : 2;
  }
};

TEST(TeardownTest, LinkedBehaviourInDifferentRootsCanReadEachOtherDuringTeardown) {
  engine::log::setQuiet(true);
  engine::Engine e;
  auto& a = e.scene().createObject("a").addComponent<Partner>();
  auto& b = e.scene().createObject("b").addComponent<Partner>();
  // The links go both ways, so whichever is torn down first, the other still reads it afterwards.
  a.other = &b;
  b.other = &a;
  e.step(0.02);
  // Both in one frame, and then the whole scene: neither may read freed memory (the sanitizer
  // build checks this).
  e.scene().destroy(a.gameObject());
  e.scene().destroy(b.gameObject());
  e.step(0.02);
  auto& c = e.scene().createObject("c").addComponent<Partner>();
  auto& d = e.scene().createObject("d").addComponent<Partner>();
  c.other = &d;
  d.other = &c;
  // Tears down the scene directly, with no frame in between, unlike the deferred destruction of a
  // and b.
  e.scene().clear();
  EXPECT_TRUE(e.scene().roots().empty());
}
}  // namespace

namespace {
// Each N makes a distinct type, so the five requests in Spawner stand for five separate
// extensions.
template <int N>
struct Extra : engine::SceneExtension {
  explicit Extra(engine::Scene&) {}
};
// Makes more extensions from inside its own hook, as a contact handler may.
struct Spawner : engine::SceneExtension {
  engine::Scene& scene;
  int steps = 0;
  explicit Spawner(engine::Scene& s) : scene(s) {}
  void afterFixedUpdate(float) override {
    ++steps;
    // These are added while the scene is in the middle of calling its extensions' hooks, so the
    // walk over them has to survive the growth. The second step asks for the same five again.
    scene.extension<Extra<1>>();
    scene.extension<Extra<2>>();
    scene.extension<Extra<3>>();
    scene.extension<Extra<4>>();
    scene.extension<Extra<5>>();
  }
};

TEST(ExtensionTest, AHookMayCreateExtensions) {
  engine::log::setQuiet(true);
  engine::Engine e;
  auto& spawner = e.scene().extension<Spawner>();
  e.step(0.02);
  e.step(0.02);
  // Each 0.02 s frame holds one physics step, hence one hook call per frame.
  EXPECT_EQ(spawner.steps, 2);
  EXPECT_NE(e.scene().findExtension<Extra<5>>(), nullptr);
}
}  // namespace
