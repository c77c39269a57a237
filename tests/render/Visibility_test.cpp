// onBecameVisible / onBecameInvisible as the camera moves, after lateUpdate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Places one-unit sprites along the x axis, moves the main camera and steps the engine a frame at
// a time, then compares the visibility callbacks that were logged. The fixture owns the engine and
// one event list; watched objects write into that list under their own names. take() returns the
// list and empties it, so an expectation covers just the steps since the previous call. A camera
// move or an enable change reaches the log at the next step.
struct Watcher : Component {
  std::vector<std::string>* log;
  std::string name;
  bool lateSeen = false;
  Watcher(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void lateUpdate() override { lateSeen = true; }
  void onBecameVisible() override {
    // Were the callback to run before this object's first lateUpdate, the entry would carry the
    // longer text and the comparisons with "near visible" would fail.
    log->push_back(name + (lateSeen ? " visible" : " visible-before-lateUpdate"));
  }
  void onBecameInvisible() override { log->push_back(name + " invisible"); }
};

struct VisibilityTest : ::testing::Test {
  VisibilityTest() {
    log::setQuiet(true);
    cam = &eng.scene().createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->setPosition({0, 0, -10});  // view: x -20..20, y -11.25..11.25
  }
  GameObject& thing(std::string name, float x) {
    GameObject& o = eng.scene().createObject(name);
    o.setPosition({x, 0, 0});
    o.addComponent<SpriteRenderer>(whiteSprite());  // one unit square around its centre
    o.addComponent<Watcher>(&events, name);
    return o;
  }
  std::vector<std::string> take() {
    auto e = events;
    events.clear();
    return e;
  }
  Engine eng;
  GameObject* cam = nullptr;
  std::vector<std::string> events;
};

TEST_F(VisibilityTest, CallbacksFollowTheCamera) {
  thing("near", 5);
  thing("far", 60);
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"near visible"}));
  eng.step(1.0 / 60);
  EXPECT_TRUE(take().empty()) << "no repeats while nothing changes";

  cam->setPosition({50, 0, -10});  // view: x 30..70
  eng.step(1.0 / 60);
  // Entries follow the order in which the objects were created, here and below, not the kind of
  // event.
  EXPECT_EQ(take(), (std::vector<std::string>{"near invisible", "far visible"}));

  // Half a unit wide: the edge of the view still counts.
  cam->setPosition({5 + 20.4f, 0, -10});
  // The view starts at 25.4 - 20 = 5.4 and the box around 5 reaches 5.5, so they overlap; at 25.6
  // the view starts at 5.6 and misses it.
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"near visible", "far invisible"}));
  cam->setPosition({5 + 20.6f, 0, -10});
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"near invisible"}));
}

TEST_F(VisibilityTest, DisablingTheRendererMakesItInvisible) {
  GameObject& o = thing("box", 0);
  eng.step(1.0 / 60);
  take();
  o.getComponent<SpriteRenderer>()->setEnabled(false);
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"box invisible"}));
  o.getComponent<SpriteRenderer>()->setEnabled(true);
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"box visible"}));
}

TEST_F(VisibilityTest, DestroyingInsideTheCallbackIsSafe) {
  struct SelfDestruct : Component {
    void onBecameVisible() override { scene().destroy(gameObject()); }
  };
  for (int i = 0; i < 5; ++i)
    thing("t" + std::to_string(i), static_cast<float>(i)).addComponent<SelfDestruct>();
  eng.step(1.0 / 60);
  eng.step(1.0 / 60);
  EXPECT_EQ(eng.scene().find("t0"), nullptr);
  // Exactly five entries: nobody was skipped when a neighbour destroyed itself, and no destroyed
  // object logged an "invisible" as well.
  EXPECT_EQ(take().size(), 5u);
}

TEST_F(VisibilityTest, WithoutACameraNothingIsVisible) {
  thing("box", 0);
  eng.step(1.0 / 60);
  take();
  cam->setActive(false);
  eng.step(1.0 / 60);
  EXPECT_EQ(take(), (std::vector<std::string>{"box invisible"}));
}

}  // namespace
