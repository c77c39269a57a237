// Climbing as the controls drive it: the up key climbs at the climbing speed, letting go stops on
// the ladder, jumping gets off. (Touching a ladder is set here as the ladder contact would.)
#include <gtest/gtest.h>

#include "PlayerWorld.h"

namespace teko::test {
namespace {

namespace key = engine::key;

const std::vector<std::string> kFlat = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....................", "....................",
    "####################", "####################",
};

void touchLadder(PlayerWorld& w, float anchorY) {
  w.hero->isTouchingLadder = true;
  w.hero->ladderPositionX = 12;
  w.hero->ladderPositionY = anchorY;
}

TEST(HeroLadder, UpClimbsAtClimbingSpeedAndReleasingStops) {
  PlayerWorld w(kFlat, {10, 4});
  ASSERT_TRUE(w.settle());
  touchLadder(w, 14);
  w.key(key::Up, true);
  w.frames(2);
  EXPECT_TRUE(w.hero->isOnLadder);
  EXPECT_FLOAT_EQ(w.x(), 12.f);  // snapped onto the ladder
  float y0 = w.y();
  w.frames(30);
  EXPECT_NEAR(w.y() - y0, 7.f * 0.5f, 0.3f);
  EXPECT_FLOAT_EQ(w.vy(), 7.f);
  w.key(key::Up, false);
  w.frames(2);
  float y1 = w.y();
  w.frames(20);
  EXPECT_TRUE(w.hero->isOnLadder);
  EXPECT_FLOAT_EQ(w.y(), y1);  // paused on the ladder
  w.tap(key::Space);
  w.frames(2);
  EXPECT_FALSE(w.hero->isOnLadder);
  EXPECT_GT(w.vy(), 15.f);
  EXPECT_EQ(w.hero->jumpCount, 0);  // a jump off a ladder is no ground jump
}

TEST(HeroLadder, UpAboveTheAnchorDoesNothing) {
  PlayerWorld w(kFlat, {10, 4});
  ASSERT_TRUE(w.settle());
  touchLadder(w, 2);
  w.tap(key::Up);
  w.frames(2);
  EXPECT_FALSE(w.hero->isOnLadder);
}

}  // namespace
}  // namespace teko::test
