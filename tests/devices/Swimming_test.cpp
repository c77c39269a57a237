// The hero in water: entering swims (braked fall, lighter gravity, slower walk, strokes), the
// count of water touched, leaving restores the land, and the ways out that are not the water's
// edge (a revive, a bonus exit) start from the water the hero is actually in.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "objects/SwimBubble.h"
#include "objects/Water.h"
#include "objects/WaterDetector.h"
#include "objects/WaterInstantiate.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/devices/DevicesWorld.h"

namespace teko::devicetest {
namespace {

using engine::key::Right;
using engine::key::Space;

class Swimming : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.ready()); }
  // Over the middle of the pool of water tiles (columns 10-21, y 4-12), camera there.
  void dropIntoPool(float height = 6) {
    world.teleport({columnX(16), kGroundY + height});
    world.frames(2);
  }
  bool swimming() {
    return world.until([&] { return world.hero()->isSwimming; }, 120);
  }
  DevicesWorld world{"pool.tmj"};
};

TEST_F(Swimming, EnteringBrakesTheFallLightensGravityAndStrokesRiseAt17) {
  dropIntoPool(8);
  float before = 0;
  ASSERT_TRUE(world.until(
      [&] {
        if (!world.hero()->isSwimming) before = world.hero()->velocity().y;
        return world.hero()->isSwimming;
      },
      120));
  EXPECT_LT(before, -15);
  // The fall is braked to a tenth at once (the step then damps it further).
  EXPECT_GT(world.hero()->velocity().y, before * 0.1f - 1.f);
  EXPECT_FLOAT_EQ(world.gravityScale(), PlayerController::kSwimGravityScale);
  EXPECT_FLOAT_EQ(world.hero()->moveVelocity, world.hero()->moveVelocitySwimSlow);
  EXPECT_GE(world.hero()->waterCollidersContacts, 1);
  // Sinking is damped: it settles to a slow sink, never a free fall.
  world.frames(40);
  EXPECT_GT(world.hero()->velocity().y, -5);
  // A stroke: straight up at 17, also without ground under the feet and again and again.
  world.key(Space, true);
  world.frame();
  world.key(Space, false);
  EXPECT_NEAR(world.hero()->velocity().y, 17, 1.5f);
  world.frame();
  world.frames(20);
  world.press(Space);
  EXPECT_GT(world.hero()->velocity().y, 10);
}

TEST_F(Swimming, LeavingTheWaterRestoresGravityAndTheWalk) {
  dropIntoPool();
  ASSERT_TRUE(swimming());
  world.teleport({columnX(5), kGroundY + 0.5f});
  ASSERT_TRUE(world.until([&] { return !world.hero()->isSwimming; }, 30));
  EXPECT_FLOAT_EQ(world.gravityScale(), 1);
  EXPECT_EQ(world.hero()->waterCollidersContacts, 0);
  EXPECT_FLOAT_EQ(world.hero()->moveVelocity, world.hero()->moveVelocitySlow);
}

TEST_F(Swimming, TheWaterCountNeverGoesBelowZero) {
  PlayerController& h = *world.hero();
  h.decreaseWaterColliders();
  h.decreaseWaterColliders();
  EXPECT_EQ(h.waterCollidersContacts, 0);
  // The next water touched counts, and leaving it stops the swim.
  dropIntoPool();
  ASSERT_TRUE(swimming());
  EXPECT_GE(h.waterCollidersContacts, 1);
  world.teleport({columnX(5), kGroundY + 0.5f});
  EXPECT_TRUE(world.until([&] { return !h.isSwimming; }, 30));
}

TEST_F(Swimming, KillingWaterNeitherSwimsNorCounts) {
  // The object area (columns 30-39) made a killing liquid.
  WaterInstantiate* area = nullptr;
  for (auto* a : world.all<WaterInstantiate>())
    if (a->left > 60) area = a;
  ASSERT_NE(area, nullptr);
  for (auto* d : world.all<WaterDetector>())
    if (d->water == area->waterScirpt) d->touchKillPlayer = true;
  world.teleport({area->left + 10, kGroundY + 4});
  world.frames(90);
  EXPECT_FALSE(world.hero()->isSwimming);
  EXPECT_EQ(world.hero()->waterCollidersContacts, 0);
  // Out of it and into swimming water: swims, and the count is that water's alone.
  dropIntoPool();
  ASSERT_TRUE(swimming());
  world.frames(10);
  world.teleport({columnX(5), kGroundY + 0.5f});
  EXPECT_TRUE(world.until([&] { return !world.hero()->isSwimming; }, 30));
  EXPECT_EQ(world.hero()->waterCollidersContacts, 0);
}

TEST_F(Swimming, AReviveOnLandDoesNotSwimWhateverTheCheckpointSaid) {
  world.hero()->checkpointReached(nullptr);  // on land at the start
  world.gm().checkpointIsSwimming = true;    // as if the snapshot had been taken in water
  dropIntoPool();
  ASSERT_TRUE(swimming());
  world.hero()->Die(true);
  world.frames(kUntilReviveOffer);
  ASSERT_TRUE(world.revive());
  world.frames(30);
  EXPECT_FALSE(world.hero()->isSwimming);
  EXPECT_FLOAT_EQ(world.gravityScale(), 1);
  EXPECT_FLOAT_EQ(world.hero()->moveVelocity, world.hero()->moveVelocitySlow);
  // Water entered later is swum.
  dropIntoPool();
  EXPECT_TRUE(swimming());
}

TEST_F(Swimming, AReviveInTheSameWaterSwimsFromThatWater) {
  dropIntoPool(-4);
  ASSERT_TRUE(swimming());
  world.frames(20);
  world.hero()->checkpointReached(nullptr);  // in the water
  world.hero()->Die(true);
  world.frames(kUntilReviveOffer);
  ASSERT_TRUE(world.revive());
  world.frames(10);
  EXPECT_TRUE(world.hero()->isSwimming);
  EXPECT_GE(world.hero()->waterCollidersContacts, 1);
  EXPECT_FLOAT_EQ(world.gravityScale(), PlayerController::kSwimGravityScale);
}

TEST_F(Swimming, LeavingABonusAreaOutOfWaterStopsTheSwimAndLaterWaterStillCounts) {
  dropIntoPool();
  ASSERT_TRUE(swimming());
  // The main map's right bound is where a bonus area's exit gives the camera back.
  world.gm().bonusMapPosition = world.gm().mapBoundsMax;
  // A clouds exit under the swimming hero, leading back to dry land.
  world.gm().bonusCloudsSpawn = {columnX(7), kGroundY + 0.5f};
  engine::GameObject& exit = world.engine().scene().createObject("CloudsExit");
  exit.setTag(std::string(Tags::BonusCloudsExit));
  exit.setPosition({world.heroAt().x, world.heroAt().y + 1, 0});
  exit.addComponent<engine::BoxCollider2D>(engine::Vec2{4, 4}, engine::Vec2{}, true);
  ASSERT_TRUE(world.until([&] { return world.heroAt().x < columnX(8); }, 30));
  world.engine().scene().destroy(exit);
  world.frames(30);
  // Out of the bonus area alive (its brief hiding is not leaving the view) and on land.
  EXPECT_FALSE(world.hero()->isDead);
  EXPECT_FALSE(world.hero()->isSwimming);
  EXPECT_FLOAT_EQ(world.gravityScale(), 1);
  EXPECT_FLOAT_EQ(world.hero()->moveVelocity, world.hero()->moveVelocitySlow);
  EXPECT_EQ(world.hero()->waterCollidersContacts, 0);
  // The hero's own bubbles do not keep coming on land.
  auto heroBubbles = [&] {
    int n = 0;
    for (auto* b : world.all<SwimBubble>()) n += b->destroyWhenWaterTriggerExit ? 1 : 0;
    return n;
  };
  const int bubbles = heroBubbles();
  world.frames(60);
  EXPECT_LE(heroBubbles(), bubbles);
  dropIntoPool();
  EXPECT_TRUE(swimming());
}

}  // namespace
}  // namespace teko::devicetest
