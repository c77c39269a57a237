// The camera and the view on a map lower than the view: the ground stays in view and only
// falling out of the map kills the hero.
#include <gtest/gtest.h>

#include "core/CameraFollowPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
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

bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

TEST(FlowView, OnScreenControlsAppearWithATouchOrWhenChosen) {
  struct Case {
    const char* name;
    bool chosen;  // "TOUCH_CONTROLS" = 1 in the preferences
    bool touch;   // a finger touches the screen during play
    bool shown;
  };
  for (Case c : {Case{"a desktop player", false, false, false},
                 Case{"chosen in the settings", true, false, true},
                 Case{"the first touch", false, true, true}}) {
    SCOPED_TRACE(c.name);
    FlowWorld w("finish.tmj", [&](engine::Preferences& p) {
      if (c.chosen) p.setInt("TOUCH_CONTROLS", 1);
    });
    ASSERT_TRUE(w.playing());
    GameMenusController* m = w.menus();
    ASSERT_NE(m->ControlsGUI, nullptr);
    EXPECT_EQ(shown(m->ControlsGUI), c.chosen);
    if (c.touch) {
      engine::Input::get()->injectPointer({3, engine::PointerAction::Down, 320, 180});
      engine::Input::get()->injectPointer({3, engine::PointerAction::Up, 320, 180});
    }
    w.frames(2);
    EXPECT_EQ(shown(m->ControlsGUI), c.shown);
    // The mouse is not a touch.
    engine::Input::get()->injectPointer({-1, engine::PointerAction::Down, 320, 180});
    w.frames(2);
    EXPECT_EQ(shown(m->ControlsGUI), c.shown);
  }
}

TEST(FlowView, ThePauseWindowChoosesTheOnScreenControls) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.press(engine::key::Escape);
  ASSERT_TRUE(shown(m->PauseGUI));
  auto label = [&] {
    return m->pauseTouchControlsButton->gameObject().getComponentInChildren<engine::Text>()->text();
  };
  EXPECT_EQ(label(), "TOUCH PAD: OFF");
  m->pauseTouchControlsButton->click();
  EXPECT_EQ(label(), "TOUCH PAD: ON");
  EXPECT_EQ(w.engine().prefs().getInt("TOUCH_CONTROLS"), 1);
  w.press(engine::key::Escape);  // resume
  w.frames(2);
  EXPECT_FALSE(shown(m->PauseGUI));
  EXPECT_TRUE(shown(m->ControlsGUI));
  // Chosen off again: hidden with the next resume.
  w.press(engine::key::Escape);
  m->pauseTouchControlsButton->click();
  w.press(engine::key::Escape);
  w.frames(2);
  EXPECT_FALSE(shown(m->ControlsGUI));
}

}  // namespace
}  // namespace teko::flowtest
