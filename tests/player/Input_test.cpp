// The hero's controls: the on-screen pad and buttons with pointers, the keyboard table and game
// controllers, in a real engine.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PlayerWorld.h"
#include "core/LaunchOptions.h"
#include "core/StaticStrings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "player/ABButtonsController.h"
#include "player/DPadTouchController.h"

namespace teko::test {
namespace {

namespace key = engine::key;
using engine::PointerAction;

// Eight rows of 40 cells, each cell 2 units across, so the level is 80 units wide. The two solid
// rows at the bottom put the floor's top at y = 4, which is why the tests start the hero at y = 4.
// Starts at x = 40 leave about the same room on both sides.
const std::vector<std::string> kFlat = {
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "########################################", "########################################",
};

// Two different pointer ids, so that one finger can stay down on the pad while the other presses a
// button.
constexpr int kFinger = 0;
constexpr int kSecondFinger = 1;

// Looks the controls up by name after a single frame, so they have to be in the scene and drawn by
// then. The names are the ones the other tests pass to canvasCentre.
TEST(OnScreenControls, AreShownInTheLevelAtTheControlsOpacity) {
  PlayerWorld w(kFlat, {20, 4});
  w.frame();
  for (const char* name : {"DPad", "A_Button", "B_Button"}) {
    SCOPED_TRACE(name);
    engine::GameObject* o = w.engine().scene().find(name);
    ASSERT_NE(o, nullptr);
    auto* img = o->getComponent<engine::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_NE(img->sprite(), nullptr);
    EXPECT_FLOAT_EQ(img->color().a, StaticStrings::UI_Alpha);
  }
  // The arrow buttons wait hidden until a ladder or a bonus entrance shows them.
  for (const char* name : {"ControlsUpButton", "ControlsDownButton"}) {
    // The second argument makes the search cover inactive objects too; the arrows are inactive
    // here, and the test needs the object itself to see that.
    engine::GameObject* o = w.engine().scene().find(name, true);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_FALSE(o->activeSelf()) << name;
  }
  EXPECT_NE(GameManager::instance().dPadTouchController.get(), nullptr);
  EXPECT_NE(GameManager::instance().aBButtonsController.get(), nullptr);
}

// Each press and release gets a frame of its own, so the jumps come from separate touches. The
// second press lands two frames after the first, with the hero still rising, and so counts as the
// double jump. JumpButtonClicked has to follow the finger: true while B is down, false one frame
// after it lifts.
TEST(OnScreenControls, BPressedTwiceQuicklyJumpsTwiceInTwoFrames) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  engine::Vec2 b = w.canvasCentre("B_Button");
  w.pointer(kFinger, PointerAction::Down, b);
  w.frame();
  EXPECT_EQ(w.hero->jumpCount, 1);
  w.pointer(kFinger, PointerAction::Up, b);
  w.frame();
  w.pointer(kFinger, PointerAction::Down, b);
  w.frame();
  EXPECT_EQ(w.hero->jumpCount, 2);
  EXPECT_TRUE(w.hero->JumpButtonClicked);
  w.pointer(kFinger, PointerAction::Up, b);
  w.frame();
  EXPECT_FALSE(w.hero->JumpButtonClicked);
}

TEST(OnScreenControls, HoldingBKeepsTheBoostUntilRelease) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  float y0 = w.y();
  engine::Vec2 b = w.canvasCentre("B_Button");
  w.pointer(kFinger, PointerAction::Down, b);
  // 30 frames are half a second. A tap peaks below 7 units, so a rise of more than 7 shows that
  // the held button kept the boost going.
  w.frames(30);
  EXPECT_GT(w.y() - y0, 7.f);
  w.pointer(kFinger, PointerAction::Up, b);
  w.frame();
  EXPECT_FALSE(w.hero->canIncreaseJump);
}

// The finger never lifts here: it presses A, slides onto B and, in the second round, slides back.
// Leaving A keeps the running speed for a grace time of 0.4 s, and returning within it keeps the
// run.
TEST(OnScreenControls, SlidingFromAOntoBJumpsAndEndsTheRunUnlessABackInTime) {
  for (bool backToA : {false, true}) {
    SCOPED_TRACE(backToA ? "back to A" : "stays on B");
    PlayerWorld w(kFlat, {20, 4});
    ASSERT_TRUE(w.settle());
    engine::Vec2 a = w.canvasCentre("A_Button");
    engine::Vec2 b = w.canvasCentre("B_Button");
    w.pointer(kFinger, PointerAction::Down, a);
    w.frame();
    // Pressing A alone selects the running speed; no direction is held, so the test reads
    // moveVelocity and not the hero's real speed.
    EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocityFast);
    w.pointer(kFinger, PointerAction::Move, b);
    w.frame();
    EXPECT_EQ(w.hero->jumpCount, 1);
    EXPECT_GT(w.vy(), 15.f);
    // With the frame after the slide this makes 13 frames, about 0.22 s, still inside the 0.4 s,
    // so the speed must be the fast one in both rounds.
    w.frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocityFast);
    if (backToA) {
      w.pointer(kFinger, PointerAction::Move, a);
      w.frame();
    }
    // Staying on B, 1 + 12 + 15 = 28 frames have passed since the slide, about 0.47 s, and the run
    // is over. Going back to A came at about 0.22 s, early enough to keep it.
    w.frames(15);  // past 0.4 s after the slide
    EXPECT_FLOAT_EQ(w.hero->moveVelocity,
                    backToA ? w.hero->moveVelocityFast : w.hero->moveVelocitySlow);
  }
}

TEST(OnScreenControls, ReleasingTheButtonsAllowsTheNextShot) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  // Puts the hero in the state after a shot, when the next one is blocked. The release of B has to
  // lift the block, even though no shot was fired in this test.
  w.hero->canShotNow = false;
  engine::Vec2 b = w.canvasCentre("B_Button");
  w.pointer(kFinger, PointerAction::Down, b);
  w.frame();
  w.pointer(kFinger, PointerAction::Up, b);
  w.frame();
  EXPECT_TRUE(w.hero->canShotNow);
}

TEST(OnScreenControls, DraggingAcrossThePadsCentreReversesTheWalk) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  engine::Vec2 c = w.canvasCentre("DPad");
  // The offset from the pad's centre chooses the direction: 25 to the right walks right.
  w.pointer(kFinger, PointerAction::Down, {c.x + 25, c.y});
  w.frames(10);
  EXPECT_TRUE(w.hero->walkActivated);
  EXPECT_TRUE(w.hero->walkRight);
  EXPECT_GT(w.vx(), 10.f);
  // The drag comes in two steps with a frame between them: first to 10, still right of the centre,
  // then to 20 left of it. Only the second one crosses over and may turn the hero.
  w.pointer(kFinger, PointerAction::Move, {c.x + 10, c.y});
  w.frame();
  w.pointer(kFinger, PointerAction::Move, {c.x - 20, c.y});
  w.frames(3);
  EXPECT_FALSE(w.hero->walkRight);
  EXPECT_TRUE(w.hero->isFlipped());
  EXPECT_LT(w.vx(), -10.f);
  w.pointer(kFinger, PointerAction::Up, {c.x - 20, c.y});
  w.frames(2);
  EXPECT_FALSE(w.hero->walkActivated);
  EXPECT_FLOAT_EQ(w.vx(), 0.f);
}

// Uses both fingers: the first holds the pad to the right while the second presses the arrow.
// While playerSquat is set the pad drops the first finger's moves, so the hero keeps the direction
// he had.
TEST(OnScreenControls, HoldingTheDownArrowMakesPadDragsIgnored) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  engine::GameObject* down = w.engine().scene().find("ControlsDownButton", true);
  ASSERT_NE(down, nullptr);
  down->setActive(true);  // as at a bonus entrance
  engine::Vec2 c = w.canvasCentre("DPad");
  engine::Vec2 arrow = w.canvasCentre("ControlsDownButton");
  w.pointer(kFinger, PointerAction::Down, {c.x + 25, c.y});
  w.frames(3);
  ASSERT_TRUE(w.hero->walkRight);
  w.pointer(kSecondFinger, PointerAction::Down, arrow);
  w.frame();
  auto* pad = GameManager::instance().dPadTouchController.get();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->playerSquat);
  // The same kind of drag across the centre that reverses the walk in the test above; here it must
  // change nothing.
  w.pointer(kFinger, PointerAction::Move, {c.x - 10, c.y});
  w.frame();
  w.pointer(kFinger, PointerAction::Move, {c.x - 25, c.y});
  w.frames(3);
  EXPECT_TRUE(w.hero->walkRight);  // the drag was ignored
  // Letting go of the arrow stops the hero; the next drag walks again.
  w.pointer(kSecondFinger, PointerAction::Up, arrow);
  w.frame();
  EXPECT_FALSE(pad->playerSquat);
  EXPECT_FALSE(w.hero->walkActivated);
  // The first finger was never lifted, so a move alone, with no new press, has to start the walk
  // again, now to the left.
  w.pointer(kFinger, PointerAction::Move, {c.x - 20, c.y});
  w.frames(3);
  EXPECT_TRUE(w.hero->walkActivated);
  EXPECT_FALSE(w.hero->walkRight);
}

// ---- Keyboard ----------------------------------------------------------------------------

TEST(Keyboard, ReleasesAreHandledBeforePresses) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  w.key(key::Right, true);
  // Gives the walk to the right time to start, so that the release below ends a walk already under
  // way.
  w.frames(5);
  // Right let go and Left pressed in the same frame: the hero walks left.
  w.key(key::Right, false);
  w.key(key::Left, true);
  w.frames(3);
  EXPECT_TRUE(w.hero->walkActivated);
  EXPECT_FALSE(w.hero->walkRight);
}

TEST(Keyboard, LettingGoOfOneArrowWalksOnWithTheOneStillHeld) {
  // Both keys go down one after the other, then `released` goes up; walksRight is the direction
  // expected from the key that is left. Rolling from Right to Left leaves Left held, so the hero
  // walks left.
  struct Case {
    const char* name;
    engine::KeyCode first, second, released;
    bool walksRight;
  };
  for (Case c : {Case{"rolled from Right to Left", key::Right, key::Left, key::Right, false},
                 Case{"Left tapped during Right", key::Right, key::Left, key::Left, true},
                 Case{"Down let go during Right", key::Right, key::Down, key::Down, true}}) {
    SCOPED_TRACE(c.name);
    PlayerWorld w(kFlat, {40, 4});
    ASSERT_TRUE(w.settle());
    w.key(c.first, true);
    w.frames(5);
    w.key(c.second, true);
    w.frames(5);
    w.key(c.released, false);
    // Time for the speed to settle again, as it is compared to within 0.01 below.
    w.frames(10);
    EXPECT_TRUE(w.hero->walkActivated);
    EXPECT_EQ(w.hero->walkRight, c.walksRight);
    EXPECT_NEAR(w.vx(), c.walksRight ? dragged(11) : -dragged(11), 0.01f);
  }
}

TEST(Keyboard, MovementKeysAreIgnoredWhileGrowing) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  // Set by hand to hold the growing state without a power-up. The keys stay down throughout, so
  // the test also covers a key held for several frames.
  w.hero->growingUp = true;
  w.key(key::Right, true);
  w.key(key::Space, true);
  w.frames(3);
  EXPECT_FALSE(w.hero->walkActivated);
  EXPECT_EQ(w.hero->jumpCount, 0);
  // Releases still count: letting go of Space ends a held jump.
  w.hero->canIncreaseJump = true;
  w.key(key::Space, false);
  w.frame();
  EXPECT_FALSE(w.hero->canIncreaseJump);
}

TEST(Keyboard, AAndDWalkLikeTheArrows) {
  struct Case {
    const char* name;
    engine::KeyCode key;
    bool walksRight;
  };
  for (Case c : {Case{"A", key::A, false}, Case{"D", key::D, true}}) {
    SCOPED_TRACE(c.name);
    PlayerWorld w(kFlat, {40, 4});
    ASSERT_TRUE(w.settle());
    w.key(c.key, true);
    w.frames(10);
    EXPECT_TRUE(w.hero->walkActivated);
    EXPECT_EQ(w.hero->walkRight, c.walksRight);
    EXPECT_NEAR(w.vx(), c.walksRight ? dragged(11) : -dragged(11), 0.01f);
    // Letting go stops the walk (it used to start one that nothing ended).
    w.key(c.key, false);
    // Half a second, long enough for a walk left over from the release to show in the speed.
    w.frames(30);
    EXPECT_FALSE(w.hero->walkActivated);
    EXPECT_NEAR(w.vx(), 0, 0.01f);
  }
}

TEST(Keyboard, DownSquatsAndZRuns) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  w.key(key::Down, true);
  w.frame();
  EXPECT_EQ(w.hero->render->sprite(), w.hero->frameSprite(w.hero->squatFrames, 0));
  w.key(key::Down, false);
  // A frame between the keys, so that the squat is over before Z is tried. Z is then pressed
  // without a direction: it changes moveVelocity even while the hero stands.
  w.frame();
  w.key(key::Z, true);
  w.frame();
  EXPECT_EQ(w.hero->moveVelocity, w.hero->moveVelocityFast);
  w.key(key::Z, false);
  w.frame();
  EXPECT_EQ(w.hero->moveVelocity, w.hero->moveVelocitySlow);
}

TEST(Keyboard, DeveloperKeysActOnlyWithCheats) {
  for (bool cheats : {false, true}) {
    SCOPED_TRACE(cheats ? "--cheats" : "no --cheats");
    PlayerWorld w(kFlat, {40, 4});
    LaunchOptions::of(w.engine()).cheats = cheats;
    ASSERT_TRUE(w.settle());
    // The sprite and lifes from before the keys are the reference for the round without cheats,
    // where all three taps must leave them as they were.
    const engine::Sprite* before = w.hero->render->sprite();
    const int lifes = w.hero->lifes;
    for (engine::KeyCode k : {key::G, key::U, key::Q}) w.tap(k);
    w.frames(30);                                  // past the grow flicker
    EXPECT_EQ(w.hero->lifes, cheats ? 2 : lifes);  // U grows the hero
    EXPECT_FALSE(w.hero->walkActivated);
    // The number in the set's name counts the heroes from 1 and has nothing to do with the 2 lifes
    // above: with cheats the keys leave the second hero on show.
    if (cheats)
      EXPECT_EQ(w.hero->render->sprite(), w.hero->frameSprite(w.hero->idleFrames_2, 0));
    else
      EXPECT_EQ(w.hero->render->sprite(), before);
  }
}

// ---- Game controllers ---------------------------------------------------------------------

using Sample = std::tuple<float, float, float, float, int, bool>;

// Walk right, run, jump (held), walk on, tap jump twice: once from keys, once from a pad.
std::vector<Sample> playScript(bool pad) {
  PlayerWorld w(kFlat, {10, 4});
  w.settle();
  std::vector<Sample> out;
  // Sends a step to one device only. Each step names both its key and its pad button, so the two
  // runs get the same moves on the same frames.
  auto press = [&](engine::KeyCode k, engine::PadButton b, bool down) {
    if (pad)
      w.input().injectPadButton(0, b, down);
    else
      w.key(k, down);
  };
  using engine::PadButton;
  struct Step {
    int frame;
    engine::KeyCode key;
    PadButton button;
    bool down;
  };
  // Steps must stay sorted by frame, because the loop only ever looks at the next one. The first
  // jump is held for 20 frames; the presses at 120 and 130 are close enough for the second to come
  // in mid-air as a double jump. Right goes up at 170, leaving 30 frames to record the stop.
  const Step script[] = {
      {0, key::Right, PadButton::DpadRight, true}, {20, key::Z, PadButton::West, true},
      {30, key::Space, PadButton::South, true},    {50, key::Space, PadButton::South, false},
      {60, key::Z, PadButton::West, false},        {120, key::Space, PadButton::South, true},
      {121, key::Space, PadButton::South, false},  {130, key::Space, PadButton::South, true},
      {132, key::Space, PadButton::South, false},  {170, key::Right, PadButton::DpadRight, false},
  };
  size_t next = 0;
  for (int f = 0; f < 200; ++f) {
    // A loop, so that several steps may share a frame. At f = 120 the press goes out, then the
    // next step's 121 ends the loop until the following frame.
    while (next < std::size(script) && script[next].frame == f) {
      press(script[next].key, script[next].button, script[next].down);
      ++next;
    }
    // Input goes in before the frame and the sample is taken after it, so each sample already
    // shows the effect of that frame's steps.
    w.frame();
    out.emplace_back(w.x(), w.y(), w.vx(), w.vy(), w.hero->jumpCount, w.hero->walkActivated);
  }
  return out;
}

TEST(GameController, ButtonsDriveTheSameMovesAsTheKeys) {
  std::vector<Sample> keys = playScript(false);
  std::vector<Sample> pad = playScript(true);
  ASSERT_EQ(keys.size(), pad.size());
  // The floats are compared exactly, with no tolerance: both runs must go through the same
  // simulation step for step. The first difference ends the test and names its frame, since later
  // ones would only follow from it.
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(keys[i], pad[i]) << "frame " << i;
  // And the script did move the hero: it ran, jumped and double-jumped.
  int maxJumps = 0;
  float maxVx = 0;
  for (auto& s : keys) {
    maxJumps = std::max(maxJumps, std::get<4>(s));
    maxVx = std::max(maxVx, std::get<2>(s));
  }
  EXPECT_EQ(maxJumps, 2);
  // Between the walking speed of about 11 and the running speed of about 18, so only a real run
  // gets past it.
  EXPECT_GT(maxVx, 15.f);
}

TEST(GameController, StickWalksLikeTheArrows) {
  PlayerWorld w(kFlat, {40, 4});
  ASSERT_TRUE(w.settle());
  w.input().injectPadStick(0, -0.9f, 0);
  w.frames(5);
  EXPECT_TRUE(w.hero->walkActivated);
  EXPECT_FALSE(w.hero->walkRight);
  // A stick sends no release; coming back to the centre is what has to end the walk.
  w.input().injectPadStick(0, 0, 0);
  w.frames(2);
  EXPECT_FALSE(w.hero->walkActivated);
}

}  // namespace
}  // namespace teko::test

namespace teko::test {
namespace {

TEST(OnScreenControls, PadReversesTheWalkEvenAgainstAWall) {
  PlayerWorld w(kFlat, {20, 4}, [](engine::Scene& s) {
    engine::GameObject& o = s.createObject("Wall");
    o.setTag(std::string(Tags::Physics));
    o.setPosition({26, 8, 0});
    // 2 wide and 8 high around (26, 8), so the wall stands on the floor from y = 4 to 12 and its
    // left face is at x = 25, 5 units from the hero's start.
    o.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 8});
  });
  ASSERT_TRUE(w.settle());
  engine::Vec2 c = w.canvasCentre("DPad");
  w.pointer(kFinger, engine::PointerAction::Down, {c.x + 25, c.y});
  w.frames(60);
  ASSERT_LT(std::abs(w.vx()), 1.f);  // pressed against the wall
  // The hero has almost no speed here, so the turn has to come from the finger's position and
  // cannot depend on the hero moving.
  w.pointer(kFinger, engine::PointerAction::Move, {c.x + 10, c.y});
  w.frame();
  w.pointer(kFinger, engine::PointerAction::Move, {c.x - 20, c.y});
  w.frames(5);
  EXPECT_FALSE(w.hero->walkRight);
  EXPECT_LT(w.vx(), -10.f);
}

}  // namespace
}  // namespace teko::test

namespace teko::test {
namespace {

// Unlike a finger, a mouse also sends moves with no button down. Those must do nothing over the
// buttons, while a press on B or the pad works as a touch does.
TEST(OnScreenControls, WorkWithAMouse) {
  constexpr int kMouse = engine::PointerEvent::kMousePointer;
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  engine::Vec2 a = w.canvasCentre("A_Button");
  engine::Vec2 b = w.canvasCentre("B_Button");
  engine::Vec2 pad = w.canvasCentre("DPad");
  // Passing over A without a press neither runs nor shoots.
  w.pointer(kMouse, engine::PointerAction::Move, a);
  w.frame();
  EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocitySlow);
  w.pointer(kMouse, engine::PointerAction::Move, b);
  w.frame();
  EXPECT_EQ(w.hero->jumpCount, 0);
  w.pointer(kMouse, engine::PointerAction::Down, b);
  w.frame();
  EXPECT_EQ(w.hero->jumpCount, 1);
  w.pointer(kMouse, engine::PointerAction::Up, b);
  w.frames(60);
  // The pointer first moves to the spot and then presses, as a real mouse does; both events reach
  // the same frame.
  w.pointer(kMouse, engine::PointerAction::Move, {pad.x - 25, pad.y});
  w.pointer(kMouse, engine::PointerAction::Down, {pad.x - 25, pad.y});
  w.frames(5);
  EXPECT_TRUE(w.hero->walkActivated);
  EXPECT_FALSE(w.hero->walkRight);
  w.pointer(kMouse, engine::PointerAction::Up, {pad.x - 25, pad.y});
  w.frame();
  EXPECT_FALSE(w.hero->walkActivated);
}

}  // namespace
}  // namespace teko::test
