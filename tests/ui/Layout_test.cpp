// Anchored rectangles on the 640x360 canvas and the widgets' colours.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Each test gets its own engine with one canvas, under which rect() places its rectangles.
struct LayoutTest : ::testing::Test {
  LayoutTest() {
    log::setQuiet(true);
    canvas = &eng.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  // Without a parent the rectangle hangs directly under the canvas. The size, anchors and pivot
  // are left at their defaults.
  RectTransform& rect(GameObject* parent = nullptr) {
    GameObject& o = eng.scene().createObject("r", parent ? parent : canvas);
    return o.addComponent<RectTransform>();
  }
  Engine eng;
  GameObject* canvas = nullptr;
};

// The tolerance of a thousandth of a unit absorbs float rounding in the chain of transforms.
void expectRect(Rect r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3);
  EXPECT_NEAR(r.y, want.y, 1e-3);
  EXPECT_NEAR(r.w, want.w, 1e-3);
  EXPECT_NEAR(r.h, want.h, 1e-3);
}

TEST_F(LayoutTest, AnchorsPlaceRectanglesOnTheCanvas) {
  struct Case {
    const char* name;
    Vec2 aMin, aMax, pivot, size, pos;
    Rect want;
  };
  // The size is added to the span between the anchors. With margins, 640 - 20 = 620 wide around
  // the centre leaves 10 on each side. In the corner, the pivot sits 10 inside the edges, so x is
  // 640 - 10 - 80 = 550 and y is 360 - 10 - 20 = 330.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {270, 155, 100, 50}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {80, 20}, {-10, -10}, {550, 330, 80, 20}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 0}, {0, 0, 640, 40}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-20, -20},
       {0, 0},
       {10, 10, 620, 340}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = rect();
    r.setAnchors(c.aMin, c.aMax);
    r.pivot = c.pivot;
    r.sizeDelta = c.size;
    r.setAnchoredPosition(c.pos);
    expectRect(r.canvasRect(), c.want);
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsPoseAndScale) {
  RectTransform& window = rect();
  window.sizeDelta = {200, 100};
  RectTransform& close = rect(&window.gameObject());
  close.setAnchor({1, 1});
  close.pivot = {1, 1};
  close.sizeDelta = {20, 20};
  // The window is centred by default and spans 220 to 420 by 130 to 230, so its top right corner
  // less 20 gives (400, 210).
  expectRect(close.canvasRect(), {400, 210, 20, 20});
  window.gameObject().setLocalPosition({10, 0, 0});
  expectRect(close.canvasRect(), {410, 210, 20, 20});
  // Scaling works around the window's pivot at (330, 180). The corner moves to (380, 205) and the
  // button shrinks to 10, which puts it at (370, 195).
  window.gameObject().setLocalScale({0.5f, 0.5f, 1});  // popping in
  expectRect(close.canvasRect(), {330 + 50 - 10, 180 + 25 - 10, 10, 10});
  EXPECT_TRUE(close.containsCanvasPoint({375, 200}));
  // This point lay inside the button before the window shrank.
  EXPECT_FALSE(close.containsCanvasPoint({410, 220}));
}

TEST_F(LayoutTest, GraphicsAreColourTargets) {
  GameObject& o = rect().gameObject();
  auto& image = o.addComponent<Image>();
  auto& text = o.addComponent<Text>("Get Ready!");
  // The fade is given the object, not a component, and must reach the image and the text on it.
  eng.scene().tweens().fadeTo(o, 0, 0.1f);
  // Ten steps of 0.02 s make 0.2 s, twice the length of the fade, so it has surely ended.
  for (int i = 0; i < 10; ++i) eng.step(0.02);
  EXPECT_NEAR(image.color().a, 0, 1e-4);
  EXPECT_NEAR(text.color().a, 0, 1e-4);
  EXPECT_FALSE(text.raycastTarget) << "texts let clicks through to their buttons";
}

TEST_F(LayoutTest, TextMeasuresWithTheFont) {
  auto& text = rect().gameObject().addComponent<Text>("Coins: 10");
  text.fontSize = 16;
  Vec2 one = text.preferredSize();
  ASSERT_GT(one.x, 20) << "the DejaVu font is missing (fonts-dejavu-core)";
  text.setText("Coins: 10\nScore: 1000");
  Vec2 two = text.preferredSize();
  EXPECT_GT(two.x, one.x);
  // Two lines are twice as high as one, give or take 2 units for rounding and line spacing.
  EXPECT_NEAR(two.y, 2 * one.y, 2);
}

}  // namespace
