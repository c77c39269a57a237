// The push button, the trampoline, the portal pair and the grating, on
// tests/devices/maps/ladder.tmj (button at column 40 opening the grating "Gate" at column 44,
// trampoline at column 34, portals at columns 50 and 64).
#include <gtest/gtest.h>

#include "core/CameraFollowPlayer.h"
#include "objects/GratingObstacle.h"
#include "objects/LevelActions.h"
#include "objects/PushButton.h"
#include "objects/Trampoline.h"
#include "tests/devices/DevicesWorld.h"

namespace teko::devicetest {
namespace {

using engine::key::Right;
using engine::key::Space;

// Counts the calls of its operation "hit" (a level action's target).
class Counter : public engine::Component {
 public:
  int hits = 0;
  // The operation is defined by name on waking, which lets an action text such as
  // "CounterTarget.hit" reach this object.
  void awake() override {
    defineOperation("hit", [this] { ++hits; });
  }
};

class Devices : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so tests can use the hero without
  // checking for it.
  void SetUp() override { ASSERT_TRUE(world.ready()); }
  // Dropped from `height` above the device's top, standing still over it.
  void dropOnto(float x, float top, float height = 2) {
    world.teleport({x, top + height});
    world.frame();
  }
  bool standing() {
    return world.until(
        [&] { return world.hero()->feetContact > 0 && world.hero()->velocity().y == 0; }, 120);
  }
  DevicesWorld world{"ladder.tmj"};
};

TEST_F(Devices, AButtonFiresItsActionsOnceAfterItsPressAndCarriesTheHeroDown) {
  auto* button = world.first<PushButton>();
  ASSERT_NE(button, nullptr);
  engine::GameObject& target = world.engine().scene().createObject("CounterTarget");
  auto& counter = target.addComponent<Counter>();
  // Replaces the actions the map gave this button. The part before the dot is the target's object
  // name and the part after it the operation.
  button->onPushButton = LevelActions::parse("CounterTarget.hit", "test");
  const float top = kGroundY + 1;
  dropOnto(columnX(40), top);
  ASSERT_TRUE(world.until([&] { return button->started; }, 60));
  const float onTop = world.heroAt().y;
  // The press has begun but its actions have not run yet; they wait until the button is fully
  // down.
  EXPECT_EQ(counter.hits, 0);
  // Three pictures: two steps of 0.1 s, 0.4 down each.
  world.frames(14);
  // At 60 frames a second, 14 frames are about 0.23 s, just past the two steps of 0.1 s.
  EXPECT_TRUE(button->pushed);
  EXPECT_EQ(counter.hits, 1);
  EXPECT_NEAR(world.heroAt().y, onTop - 0.8f, 0.1f);
  // Off and on again: a button without release stays down and does nothing more.
  world.teleport({columnX(37), kGroundY + 0.5f});
  world.frames(10);
  // The button's top is now 0.8 lower, so the drop height is measured from there.
  dropOnto(columnX(40), top - 0.8f);
  world.frames(60);
  EXPECT_EQ(counter.hits, 1);
}

TEST_F(Devices, AButtonIsNotPressedByAHeroGoingUpButAReleasingOneComesBack) {
  auto* button = world.first<PushButton>();
  engine::GameObject& target = world.engine().scene().createObject("CounterTarget");
  auto& counter = target.addComponent<Counter>();
  button->onPushButton = LevelActions::parse("CounterTarget.hit", "test");
  // Press and release feed the same counter, so its value tells the order: 1 after the press, 2
  // after the release, 3 after the second press.
  button->onReleaseButton = LevelActions::parse("CounterTarget.hit", "test");
  button->releaseWhenPlayerDontTouch = true;
  // Rising past it from below and beside: touches it, does not press it.
  world.teleport({columnX(40), kGroundY - 0.5f});
  // A kinematic body is not slowed by gravity, so the hero rises all the time he touches the
  // button: 12 frames at 5 units a second carry him 1 unit, from y 11.5 to 12.5.
  world.hero()->rigid->setBodyType(engine::BodyType::Kinematic);
  world.hero()->setVelocity({0, 5});
  world.frames(12);
  EXPECT_FALSE(button->started);
  EXPECT_FALSE(button->pushed);
  // Without going back to dynamic, the hero would not fall onto the button in the drop below.
  world.hero()->rigid->setBodyType(engine::BodyType::Dynamic);
  world.teleport({columnX(37), kGroundY + 0.5f});
  world.frames(20);
  dropOnto(columnX(40), kGroundY + 1);
  ASSERT_TRUE(world.until([&] { return button->pushed; }, 90));
  EXPECT_EQ(counter.hits, 1);
  world.teleport({columnX(37), kGroundY + 0.5f});
  world.frames(5);
  EXPECT_FALSE(button->pushed);
  EXPECT_EQ(counter.hits, 2);  // the release actions
  dropOnto(columnX(40), kGroundY + 1);
  ASSERT_TRUE(world.until([&] { return button->pushed; }, 90));
  EXPECT_EQ(counter.hits, 3);
}

// Leaves the button's actions as the map set them, so it also covers the link from button to
// grating that is written in the map.
TEST_F(Devices, TheMapsButtonOpensTheGrating) {
  auto* gate = world.first<GratingObstacle>();
  ASSERT_NE(gate, nullptr);
  EXPECT_FLOAT_EQ(gate->height, 8);  // the map's box
  dropOnto(columnX(40), kGroundY + 1);
  ASSERT_TRUE(world.until([&] { return gate->height < 7.5f; }, 60));
  world.frames(4 * 60);
  EXPECT_NEAR(gate->height, GratingObstacle::kOpenHeight, 0.05f);
}

TEST(Gratings, CloseThenResetGoesBackToTheFirstHeight) {
  DevicesWorld world{"ladder.tmj"};
  ASSERT_TRUE(world.ready());
  auto* gate = world.first<GratingObstacle>();
  gate->closeGratings();
  world.frames(30);
  // Closing makes the grating taller than its first height of 8.
  EXPECT_GT(gate->height, 8.5f);
  EXPECT_TRUE(gate->closed);
  gate->resetGrating();
  // The flag clears at once, while the height takes time to return, hence the four seconds of
  // frames below.
  EXPECT_FALSE(gate->closed);
  world.frames(4 * 60);
  EXPECT_NEAR(gate->height, 8, 0.05f);
}

// Drops the hero on the trampoline and returns the highest y he reaches in the two seconds after
// the launch. The checks are EXPECT because GoogleTest's ASSERT macros cannot be used in a
// function that returns a value.
float apexAfterTrampoline(DevicesWorld& world, bool holdJump) {
  auto* t = world.first<Trampoline>();
  EXPECT_NE(t, nullptr);
  world.teleport({columnX(34), kGroundY + 4});
  world.frame();
  if (holdJump) world.key(Space, true);  // pressed in the air, held through the bounce
  const bool launched = world.until([&] { return world.hero()->velocity().y > 40; }, 120);
  EXPECT_TRUE(launched);
  EXPECT_FLOAT_EQ(world.hero()->velocity().x, 0);
  float apex = 0;
  for (int i = 0; i < 120; ++i) {
    world.frame();
    apex = std::max(apex, world.heroAt().y);
  }
  // Let go only after the apex has been measured, so the jump counts as held for the whole rise.
  world.key(Space, false);
  return apex;
}

// Each throw runs in a fresh world, so the second starts from the same state as the first.
TEST(Trampolines, ThrowsTheHeroUpAndHigherWhenTheJumpIsHeld) {
  float plain = 0, held = 0;
  {
    DevicesWorld world{"ladder.tmj"};
    ASSERT_TRUE(world.ready());
    plain = apexAfterTrampoline(world, false);
  }
  {
    DevicesWorld world{"ladder.tmj"};
    ASSERT_TRUE(world.ready());
    held = apexAfterTrampoline(world, true);
  }
  EXPECT_GT(plain, kGroundY + 10);  // far above a held jump's 9.85
  EXPECT_GT(held, plain + 1.5f);
}

TEST(Trampolines, ThrowsOnlyAHeroStillOnIt) {
  DevicesWorld world{"ladder.tmj"};
  ASSERT_TRUE(world.ready());
  auto* t = world.first<Trampoline>();
  world.teleport({columnX(34), kGroundY + 3});
  // Waits until the bounce has begun, then moves the hero three columns (6 units) aside, so the
  // launch comes due with nobody on the trampoline.
  ASSERT_TRUE(world.until([&] { return t->started; }, 60));
  world.teleport({columnX(37), kGroundY + 0.1f});  // stepped off during the bounce
  world.frames(40);
  // The bounce still runs to its end and resets without a hero on it.
  EXPECT_FALSE(t->started);
  EXPECT_LT(world.hero()->velocity().y, 1);
}

TEST(Portals, CarryTheHeroToTheirExitAndTheCameraFollows) {
  DevicesWorld world{"ladder.tmj"};
  ASSERT_TRUE(world.ready());
  // Two columns to the left of the first portal, so walking right leads into it.
  world.teleport({columnX(48), kGroundY + 0.1f});
  world.frames(10);
  world.key(Right, true);
  ASSERT_TRUE(world.until([&] { return world.hero()->isEnteringBonus; }, 120));
  // Let go during the passage, so the hero does not walk on from the exit before his position is
  // compared.
  world.key(Right, false);
  ASSERT_TRUE(world.until([&] { return !world.hero()->isEnteringBonus; }, 240));
  EXPECT_NEAR(world.heroAt().x, columnX(60), 0.05f);
  world.frames(30);
  auto* cam = world.gm().cameraFollowPlayer.get();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->gameObject().position().x, world.heroAt().x, 12);
  EXPECT_GT(cam->gameObject().position().x, columnX(50));
  // The second of the pair leads back.
  world.key(Right, true);
  // The exit at column 60 lies to the left of the second portal at 64, so walking right again
  // enters that one, which leads back to column 48.
  ASSERT_TRUE(world.until([&] { return world.hero()->isEnteringBonus; }, 120));
  world.key(Right, false);
  ASSERT_TRUE(world.until([&] { return !world.hero()->isEnteringBonus; }, 240));
  EXPECT_NEAR(world.heroAt().x, columnX(48), 0.05f);
}

TEST(LevelActionsText, ReadsCallsAndSkipsBadEntries) {
  // Of the six pieces two are kept, with the spaces around them trimmed. The empty piece, the one
  // without a dot, the one without an object and the one without an operation are dropped, and the
  // order of the rest is preserved.
  auto a = LevelActions::parse(" Gate.openGratings ;Lift.enableMovement;;broken; .x; y.", "t");
  ASSERT_EQ(a.calls.size(), 2u);
  EXPECT_EQ(a.calls[0].object, "Gate");
  EXPECT_EQ(a.calls[0].operation, "openGratings");
  EXPECT_EQ(a.calls[1].object, "Lift");
  EXPECT_EQ(a.calls[1].operation, "enableMovement");
  EXPECT_TRUE(LevelActions::parse("", "t").calls.empty());
}

}  // namespace
}  // namespace teko::devicetest
