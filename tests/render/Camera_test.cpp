// The camera's view and the mapping between world, view and window points.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Screen.h"

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
  CameraTest() {
    log::setQuiet(true);
    GameObject& o = eng.scene().createObject("Main Camera");
    o.setTag("MainCamera");
    cam = &o.addComponent<Camera>();
    o.setPosition({10, 5, -10});
  }
  ~CameraTest() override { Screen::setSize(1280, 720); }
  Engine eng;
  Camera* cam = nullptr;
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(CameraTest, ViewIsTwentyTwoAndAHalfUnitsTallAndSixteenByNine) {
  Rect v = cam->viewRect();
  EXPECT_FLOAT_EQ(v.h, 22.5f);
  EXPECT_FLOAT_EQ(v.w, 40.f);
  EXPECT_FLOAT_EQ(v.x, -10.f);
  EXPECT_FLOAT_EQ(v.y, 5 - 11.25f);
  EXPECT_EQ(Camera::main(), cam);
}

// The view keeps its shape in any window: a whole-number scale with black bars around it.
TEST_F(CameraTest, WorldToScreenAtTwoWindowSizes) {
  struct Case {
    int w, h;
    Rect viewport;  // origin lower left
  };
  for (Case c : {Case{1280, 720, {0, 0, 1280, 720}}, Case{1920, 1200, {0, 60, 1920, 1080}},
                 Case{800, 600, {80, 120, 640, 360}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::setSize(c.w, c.h);
    Rect vp = Screen::viewport();
    EXPECT_FLOAT_EQ(vp.x, c.viewport.x);
    EXPECT_FLOAT_EQ(vp.y, c.viewport.y);
    EXPECT_FLOAT_EQ(vp.w, c.viewport.w);
    EXPECT_FLOAT_EQ(vp.h, c.viewport.h);
    // The camera's position is the middle of the view; the view's corners are the viewport's.
    expectNear(cam->worldToScreenPoint({10, 5, 0}), {vp.x + vp.w / 2, vp.y + vp.h / 2});
    expectNear(cam->worldToScreenPoint({-10, -6.25f, 0}), {vp.x, vp.y});
    expectNear(cam->worldToScreenPoint({30, 16.25f, 0}), {vp.xMax(), vp.yMax()});
    // And back: a window point maps to the world point drawn there.
    Vec2 screen{vp.x + 48.f * (vp.w / 640), vp.y + 32.f * (vp.h / 360)};
    Vec3 world = cam->screenToWorldPoint(screen);
    expectNear(world.xy(), {-10 + 3.f, -6.25f + 2.f});
    expectNear(cam->worldToScreenPoint(world), screen);
  }
}

TEST_F(CameraTest, OrthographicSizeScalesTheView) {
  cam->orthographicSize = 5.625f;  // zoomed in twice
  expectNear(cam->worldToViewPoint({10 + 1, 5, 0}), {320 + 32, 180});
  EXPECT_FLOAT_EQ(cam->viewRect().w, 20.f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
  GameObject& other = eng.scene().createObject("Other");
  other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), other.getComponent<Camera>());
}

}  // namespace
