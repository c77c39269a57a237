// The hero in water as the water volumes drive it (they call setSwimming and the water count).
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko::test {
namespace {

namespace key = engine::key;

TEST(HeroWater, EnteringWaterBrakesTheFallThenSinksWithDamping) {
  std::vector<std::string> rows(30, "..........");
  rows.push_back("##########");
  PlayerWorld w(rows, {10, 56});
  // Forty frames are two thirds of a second, and the floor's top lies 54 units below the start, so
  // the hero is still in free fall here.
  w.frames(40);
  float before = w.vy();
  ASSERT_LT(before, -40.f);
  w.hero->increaseWaterColliders();
  w.hero->setSwimming(true);
  EXPECT_NEAR(w.vy(), before * 0.1f, 1e-3f);
  // Each step while sinking: gravity at 0.7, then the hero's x0.9.
  uint64_t step = w.engine().time().fixedStepCount;
  float v = w.vy();
  // A frame of 1/60 s is shorter than a physics step of 0.02 s and may run none, so frames go on
  // until the step count moves.
  w.frame();
  while (w.engine().time().fixedStepCount == step) w.frame();
  int steps = int(w.engine().time().fixedStepCount - step);
  float expected = v;
  // One step turns -5 into -5 * 0.9 - 0.42 = -4.92; the sinking speed tends to 4.2 units/s.
  for (int i = 0; i < steps; ++i) expected = expected * 0.9f - 30.f * 0.7f * 0.02f;
  EXPECT_NEAR(w.vy(), expected, 0.05f);
}

// The count goes 1, 2, 1, 0, and the decrease that reaches 0 ends swimming by itself, without
// setSwimming(false).
TEST(HeroWater, TwoOverlappingVolumesKeepTheHeroSwimmingUntilBothAreLeft) {
  PlayerWorld w({"..........", "..........", "..........", "##########"}, {10, 2});
  ASSERT_TRUE(w.settle());
  w.hero->increaseWaterColliders();
  w.hero->setSwimming(true);
  w.hero->increaseWaterColliders();
  w.hero->setSwimming(true);  // already swimming: nothing changes
  w.hero->decreaseWaterColliders();
  EXPECT_TRUE(w.hero->isSwimming);
  w.hero->decreaseWaterColliders();
  EXPECT_FALSE(w.hero->isSwimming);
  EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocitySlow);
}

TEST(HeroWater, JumpIsAStrokeWithoutJumpCount) {
  PlayerWorld w({"..........", "..........", "..........", "##########"}, {10, 2});
  ASSERT_TRUE(w.settle());
  w.hero->increaseWaterColliders();
  w.hero->setSwimming(true);
  w.frames(3);
  for (int stroke = 0; stroke < 3; ++stroke) {
    w.tap(key::Space);
    // Together with the tap's frame this lasts 1/30 s, enough for at least one physics step after
    // the key goes down.
    w.frame();
    EXPECT_GT(w.vy(), 12.f) << stroke;
    EXPECT_EQ(w.hero->jumpCount, 0) << stroke;
    w.frames(8);
  }
  EXPECT_TRUE(w.hero->checkIfSpriteIsSwimming());
}

}  // namespace
}  // namespace teko::test
