// Pointer events reach the topmost widget under the pointer and nothing behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// Writes each pointer event as "name event" into a list shared by all the handlers of a test, so
// one list shows both who got an event and in which order. The list belongs to the fixture and
// must outlive the component.
struct Events : Component, PointerHandler {
  std::vector<std::string>* log;
  std::string name;
  Events(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void note(const char* what) { log->push_back(name + " " + what); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerClick(const PointerEvent&) override { note("click"); }
  void onPointerEnter(const PointerEvent&) override { note("enter"); }
  void onPointerExit(const PointerEvent&) override { note("exit"); }
  void onDrag(const PointerEvent&) override { note("drag"); }
};

struct PointerTest : ::testing::Test {
  PointerTest() {
    // The fixture's own member called log does not get in the way, because a name before :: is
    // looked up only among namespaces and types.
    log::setQuiet(true);
    input = &eng.addModule(std::make_unique<Input>());
    eng.addModule(std::make_unique<UiSystem>(eng));
    canvas = &eng.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  // A widget with its lower-left corner at (x, y) of the canvas.
  GameObject& widget(std::string name, float x, float y, float w, float h,
                     GameObject* parent = nullptr) {
    GameObject& o = eng.scene().createObject(name, parent ? parent : canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchor({0, 0});
    rt.pivot = {0, 0};
    rt.sizeDelta = {w, h};
    // The position counts from the parent's pivot, which is the lower-left corner for a parent
    // made by widget() too.
    o.setLocalPosition({x, y, 0});
    return o;
  }
  // The Image is what makes the widget catch pointers; Events then logs what arrives.
  GameObject& handler(std::string name, float x, float y, float w, float h,
                      GameObject* parent = nullptr) {
    GameObject& o = widget(name, x, y, w, h, parent);
    o.addComponent<Image>();
    o.addComponent<Events>(&log, name);
    return o;
  }
  // Each call is a frame of its own, so a press and its release never share one. The default id 0
  // is a finger, not the mouse.
  void pointer(PointerAction a, float x, float y, int id = 0) {
    input->injectPointer({id, a, x, y});
    eng.step(1.0 / 60);
  }
  // Empties the list as well, so the next check sees only what happened since.
  std::vector<std::string> take() {
    auto l = log;
    log.clear();
    return l;
  }
  using V = std::vector<std::string>;
  Engine eng;
  Input* input = nullptr;
  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(PointerTest, TopmostWidgetTakesThePressAndTheOneBehindGetsNothing) {
  handler("back", 0, 0, 200, 200);
  handler("front", 50, 50, 50, 50);
  pointer(PointerAction::Down, 60, 60);
  pointer(PointerAction::Up, 60, 60);
  // Lifting a finger also ends its hovering, so exit follows the click.
  EXPECT_EQ(take(), (V{"front enter", "front down", "front up", "front click", "front exit"}));
  pointer(PointerAction::Down, 10, 10);
  pointer(PointerAction::Up, 10, 10);
  EXPECT_EQ(take(), (V{"back enter", "back down", "back up", "back click", "back exit"}));
}

TEST_F(PointerTest, LaterCanvasesAndHigherSortingOrderAreOnTop) {
  handler("first", 0, 0, 100, 100);
  GameObject& other = eng.scene().createObject("Popup");
  // Created later, this canvas would lie on top at an equal order; -1 puts it below.
  other.addComponent<Canvas>().sortingOrder = -1;  // drawn below the first canvas
  GameObject& o = eng.scene().createObject("under", &other);
  auto& rt = o.addComponent<RectTransform>();
  // Filling the canvas puts it under the pointer at (10, 10) together with "first", so the sorting
  // order alone decides.
  rt.stretch();
  o.addComponent<Image>();
  o.addComponent<Events>(&log, "under");
  pointer(PointerAction::Down, 10, 10);
  EXPECT_EQ(take(), (V{"first enter", "first down"}));
  // The press is ended and its events dropped before the order changes, so the next press starts
  // afresh.
  pointer(PointerAction::Up, 10, 10);
  take();
  other.getComponent<Canvas>()->sortingOrder = 5;
  pointer(PointerAction::Down, 10, 10);
  EXPECT_EQ(take(), (V{"under enter", "under down"}));
}

TEST_F(PointerTest, HiddenWindowsAndNonTargetsLetPointersThrough) {
  handler("back", 0, 0, 200, 200);
  GameObject& window = widget("window", 0, 0, 200, 200);
  window.addComponent<Image>();  // a full-window image blocks everything behind it
  pointer(PointerAction::Down, 10, 10);
  pointer(PointerAction::Up, 10, 10);
  // The window takes the press although it has no handler, so "back" hears nothing.
  EXPECT_TRUE(take().empty());
  window.setActive(false);
  pointer(PointerAction::Down, 10, 10);
  EXPECT_EQ(take(), (V{"back enter", "back down"}));
  pointer(PointerAction::Up, 10, 10);
  take();
  // Shown again, so that only raycastTarget can be what lets the next press through.
  window.setActive(true);
  window.getComponent<Image>()->raycastTarget = false;
  pointer(PointerAction::Down, 10, 10);
  EXPECT_EQ(take(), (V{"back enter", "back down"}));
}

// The label covers the whole button and is the topmost target, but has no click handler, so the
// click goes up to the parent that has one.
TEST_F(PointerTest, ButtonLabelPassesTheClickToItsButton) {
  GameObject& b = widget("button", 100, 100, 80, 30);
  b.addComponent<Image>();
  auto& button = b.addComponent<Button>();
  int clicks = 0;
  button.onClick([&] { ++clicks; });
  GameObject& label = widget("label", 0, 0, 80, 30, &b);
  label.addComponent<Text>("Play");
  label.getComponent<Text>()->raycastTarget = true;  // even when it catches pointers
  pointer(PointerAction::Down, 120, 110);
  pointer(PointerAction::Up, 120, 110);
  EXPECT_EQ(clicks, 1);
  // A disabled button ignores a full press and release, so the count stays at 1.
  button.setInteractable(false);
  pointer(PointerAction::Down, 120, 110);
  pointer(PointerAction::Up, 120, 110);
  EXPECT_EQ(clicks, 1);
  // Pressed on it, released elsewhere: no click.
  button.setInteractable(true);
  // The button spans 100 to 180 by 100 to 130, so (300, 300) is well outside it.
  pointer(PointerAction::Down, 120, 110);
  pointer(PointerAction::Move, 300, 300);
  pointer(PointerAction::Up, 300, 300);
  EXPECT_EQ(clicks, 1);
}

// The action buttons' case: a finger slides from one button onto the other.
TEST_F(PointerTest, SlidingFingerEntersTheNextWidgetAndUpGoesToThePressedOne) {
  handler("A", 400, 20, 50, 50);
  handler("B", 460, 20, 50, 50);
  pointer(PointerAction::Down, 420, 40, 3);
  pointer(PointerAction::Move, 470, 40, 3);
  pointer(PointerAction::Up, 470, 40, 3);
  // The press belongs to A until the finger lifts, so A gets the drag and the up even over B. B
  // only sees the finger enter and leave, and nobody gets a click because press and release hit
  // different widgets.
  EXPECT_EQ(take(), (V{"A enter", "A down", "A exit", "B enter", "A drag", "A up", "B exit"}));
}

TEST_F(PointerTest, TwoFingersAreIndependent) {
  handler("pad", 0, 0, 100, 100);
  handler("jump", 500, 0, 100, 100);
  // Both presses are injected before the one step, so they arrive in the same frame.
  input->injectPointer({1, PointerAction::Down, 10, 10});
  input->injectPointer({2, PointerAction::Down, 510, 10});
  eng.step(1.0 / 60);
  // Only finger 2 lifts. "pad" must get no up or exit, since finger 1 still holds it.
  pointer(PointerAction::Up, 510, 10, 2);
  EXPECT_EQ(take(), (V{"pad enter", "pad down", "jump enter", "jump down", "jump up", "jump click",
                       "jump exit"}));
}

TEST_F(PointerTest, LocalPositionOfThePointerInARotatedWidget) {
  GameObject& pad = widget("pad", 100, 100, 60, 60);
  auto* rt = pad.getComponent<RectTransform>();
  // With the pivot in the middle, the position becomes that of the centre: (130, 130) keeps the
  // square at 100 to 160. The point (110, 130) is then 20 left of it.
  rt->pivot = {0.5f, 0.5f};
  pad.setLocalPosition({130, 130, 0});
  EXPECT_NEAR(rt->canvasToLocal({110, 130}).x, -20, 1e-4);
  pad.setLocalRotation(90);
  Vec2 l = rt->canvasToLocal({130, 150});  // above the centre: the local +x after a quarter turn
  EXPECT_NEAR(l.x, 20, 1e-4);
  EXPECT_NEAR(l.y, 0, 1e-4);
}

// The content is 400 high in a view of 100, which leaves 300 to scroll. Its y runs from -300 at
// the top to 0 at the bottom, while the normalized position runs from 1 down to 0.
TEST_F(PointerTest, ScrollViewDragsAndStealsTheClickFromItsButtons) {
  GameObject& view = widget("view", 100, 100, 200, 100);
  view.addComponent<Image>();
  auto& scroll = view.addComponent<ScrollView>();
  GameObject& content = widget("content", 0, -300, 200, 400, &view);  // top edges aligned
  scroll.content = content.getComponent<RectTransform>();
  // On the canvas the button spans 110 to 160 by 150 to 190, so the press at (120, 170) hits it.
  GameObject& b = widget("level1", 10, 350, 50, 40, &content);
  b.addComponent<Image>();
  int clicks = 0;
  b.addComponent<Button>().onClick([&] { ++clicks; });
  EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4) << "showing the top";
  std::vector<float> values;
  scroll.onValueChanged([&](Vec2 n) { values.push_back(n.y); });
  // A short press clicks.
  pointer(PointerAction::Down, 120, 170);
  pointer(PointerAction::Up, 120, 170);
  EXPECT_EQ(clicks, 1);
  // A drag upwards scrolls down through the content and is no click.
  pointer(PointerAction::Down, 120, 170);
  pointer(PointerAction::Move, 120, 190);
  pointer(PointerAction::Move, 120, 250);
  pointer(PointerAction::Up, 120, 250);
  EXPECT_EQ(clicks, 1);
  // The two moves add 20 and 60, so the content rises by 80 to -220, and the position becomes 1 -
  // 80/300, about 0.733.
  EXPECT_NEAR(content.localPosition().y, -300 + 80, 1e-3);
  ASSERT_EQ(values.size(), 2u) << "one change per drag step";
  EXPECT_NEAR(values.back(), 1 - 80.f / 300, 1e-4);
  // Never past the end.
  scroll.scrollBy({0, 10000});
  EXPECT_NEAR(content.localPosition().y, 0, 1e-3);
  EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-4);
  // The wheel.
  input->injectPointer({PointerEvent::kMousePointer, PointerAction::Scroll, 150, 150, 0, -1});
  eng.step(1.0 / 60);
  EXPECT_NEAR(content.localPosition().y, 0, 1e-3) << "clamped at the bottom";
  EXPECT_EQ(values.size(), 3u) << "no change, no call";
  // One wheel step the other way moves the content 40 units back towards the top.
  input->injectPointer({PointerEvent::kMousePointer, PointerAction::Scroll, 150, 150, 0, 1});
  eng.step(1.0 / 60);
  EXPECT_NEAR(content.localPosition().y, -40, 1e-3);
}

TEST_F(PointerTest, DestroyedPressTargetGetsNoMoreEvents) {
  GameObject& w = handler("w", 0, 0, 100, 100);
  pointer(PointerAction::Down, 10, 10);
  // The press is still open when its target is destroyed, so the release below has nobody to go
  // to.
  eng.scene().destroy(w);
  eng.step(1.0 / 60);
  // Drops what was logged up to the destruction, so that only the release is checked.
  take();
  pointer(PointerAction::Up, 10, 10);
  EXPECT_TRUE(take().empty());
}

}  // namespace

namespace {

TEST_F(PointerTest, NestedCanvasIsPartOfItsParentTree) {
  GameObject& inner = widget("inner", 0, 0, 640, 360);
  // Sorting orders are compared between outer canvases only. Inside a tree the later sibling wins,
  // so "front" covers "child" at (20, 20) in spite of the 100.
  inner.addComponent<Canvas>().sortingOrder = 100;  // its own order does not lift it out
  handler("child", 10, 10, 50, 50, &inner);
  handler("front", 0, 0, 100, 100);  // later in the outer tree: on top
  pointer(PointerAction::Down, 20, 20);
  EXPECT_EQ(take(), (V{"front enter", "front down"}));
}

}  // namespace
