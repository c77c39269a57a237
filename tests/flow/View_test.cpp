// The camera and the view on a map lower than the view: the ground stays in view and only
// falling out of the map kills the hero.
#include <gtest/gtest.h>

#include "core/CameraFollowPlayer.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

float cameraY(FlowWorld& w) { return w.gm().cameraFollowPlayer->gameObject().position().y; }

TEST(FlowView, OnAMapLowerThanTheViewTheCameraKeepsTheGroundInViewThroughAJump) {
  FlowWorld w("first_map.tmj");
  ASSERT_TRUE(w.playing());
  GameManager& gm = w.gm();
  const float half = w.gm().cameraFollowPlayer->orthographicSize;
  ASSERT_LT(gm.mapBoundsTop - gm.mapBoundsBottom, 2 * half);  // the map is lower than the view
  w.frames(30);
  // The view's bottom edge stands on the map's bottom edge, and stays there.
  EXPECT_FLOAT_EQ(cameraY(w), gm.mapBoundsBottom + half);
  w.key(engine::key::Space, true);
  w.frames(30);
  w.key(engine::key::Space, false);
  w.frames(90);
  EXPECT_FALSE(w.hero()->isDead);
  EXPECT_FLOAT_EQ(cameraY(w), gm.mapBoundsBottom + half);
  // And the level can be played to its end.
  w.key(engine::key::Right, true);
  EXPECT_TRUE(w.until([&] { return w.hero()->levelFinished; }, 60 * 20));
  EXPECT_FALSE(w.hero()->isDead);
}

TEST(FlowView, LeavingTheViewKillsOnlyBelowTheMapsTop) {
  struct Case {
    const char* name;
    float aboveTop;  // where the hero is put, relative to the map's top
    bool dies;
  };
  for (Case c : {Case{"above the view, over the map", 30, false},
                 Case{"below the map's bottom", -40, true}}) {
    SCOPED_TRACE(c.name);
    FlowWorld w("first_map.tmj");
    ASSERT_TRUE(w.playing());
    engine::Vec2 at = w.hero()->position2();
    w.hero()->gameObject().setPosition({at.x, w.gm().mapBoundsTop + c.aboveTop, 0});
    w.hero()->setVelocity({0, 0});
    w.frames(3);
    EXPECT_EQ(w.hero()->isDead, c.dies);
  }
}

}  // namespace
}  // namespace teko::flowtest
