// The crumbling block under the hero: its stages and its fall, the one crack sequence however
// often the hero lands, the hero's footing after the fall, and the restore at a revive.
#include <gtest/gtest.h>

#include "objects/StandDestroyBlock.h"
#include "platform/Input.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

constexpr float kBlockX = kHeroStartX + 10;

int framesOf(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

struct Crumbling {
  BlockWorld w;
  StandDestroyBlock* block = nullptr;

  bool setUp() {
    if (!w.ready()) return false;
    block =
        w.place("Stand_Destroy_Block", {kBlockX, kBlockCentreY}).getComponent<StandDestroyBlock>();
    w.frames(2);
    return block != nullptr;
  }
  // The hero dropped onto the block; true once its feet are on it.
  bool land() {
    w.teleport({kBlockX, kBlockCentreY + 1.3f});
    return w.until([&] { return block->collidesWithPlayer; }, 60);
  }
};

TEST(CrumblingBlock, CracksInTwoStagesAndFallsUnderAStandingHero) {
  Crumbling c;
  ASSERT_TRUE(c.setUp());
  ASSERT_TRUE(c.land());
  EXPECT_EQ(c.block->currentFrame, 1);
  c.w.frames(framesOf(0.35f));
  EXPECT_EQ(c.block->currentFrame, 2);
  c.w.frames(framesOf(0.3f));
  EXPECT_EQ(c.block->currentFrame, 3);
  EXPECT_FALSE(c.block->collapsed());
  c.w.frames(framesOf(0.3f));
  EXPECT_TRUE(c.block->collapsed());
  // The hero falls to the ground and stands there with one contact: it can jump again.
  ASSERT_TRUE(
      c.w.until([&] { return c.w.hero()->gameObject().position().y < kGroundY + 0.1f; }, 120));
  c.w.frames(5);
  EXPECT_EQ(c.w.hero()->feetContact, 1);
  c.w.press(engine::key::Space);
  c.w.frames(3);
  EXPECT_GT(c.w.hero()->velocity().y, 0);
  c.w.frames(framesOf(1.f));
  EXPECT_FALSE(c.block->gameObject().activeSelf());
}

TEST(CrumblingBlock, KeepsTheStageItReachedAndFallsSoonAfterTheNextLanding) {
  Crumbling c;
  ASSERT_TRUE(c.setUp());
  ASSERT_TRUE(c.land());
  c.w.frames(framesOf(0.4f));
  c.w.teleport({kBlockX + 8, kGroundY + 0.05f});  // steps off at 0.4 s
  c.w.frames(framesOf(0.3f));
  EXPECT_EQ(c.block->currentFrame, 3);  // the wait under way finished: stage 2
  c.w.frames(framesOf(1.f));
  EXPECT_FALSE(c.block->collapsed());
  ASSERT_TRUE(c.land());
  c.w.frames(framesOf(0.35f));
  EXPECT_TRUE(c.block->collapsed());
}

TEST(CrumblingBlock, LandingAgainDuringTheCracksStartsNoSecondSequence) {
  Crumbling c;
  ASSERT_TRUE(c.setUp());
  ASSERT_TRUE(c.land());
  // Off and on again twice while the first sequence waits.
  for (int i = 0; i < 2; ++i) {
    c.w.frames(5);
    c.w.teleport({kBlockX + 8, kGroundY + 0.05f});
    c.w.frames(3);
    ASSERT_TRUE(c.land());
  }
  // One sequence: it falls 0.9 s after the first landing, then stays whole-less; the hero ends
  // on the ground with exactly one contact.
  ASSERT_TRUE(c.w.until([&] { return c.block->collapsed(); }, framesOf(1.f)));
  EXPECT_FALSE(c.block->cracking());
  ASSERT_TRUE(
      c.w.until([&] { return c.w.hero()->gameObject().position().y < kGroundY + 0.1f; }, 120));
  c.w.frames(5);
  EXPECT_EQ(c.w.hero()->feetContact, 1);
}

TEST(CrumblingBlock, ARestoreCancelsTheCracksUnderWay) {
  Crumbling c;
  ASSERT_TRUE(c.setUp());
  ASSERT_TRUE(c.land());
  c.w.frames(framesOf(0.4f));
  c.w.teleport({kBlockX + 8, kGroundY + 0.05f});
  c.block->reinstantiatePosition();
  EXPECT_FALSE(c.block->collidesWithPlayer);
  EXPECT_EQ(c.block->currentFrame, 1);
  c.w.frames(framesOf(2.f));
  EXPECT_FALSE(c.block->collapsed());
  EXPECT_EQ(c.block->currentFrame, 1);
  EXPECT_TRUE(c.block->gameObject().activeSelf());
}

TEST(CrumblingBlock, ComesBackWholeAfterItFell) {
  Crumbling c;
  ASSERT_TRUE(c.setUp());
  const size_t flecks = c.block->freeFallingObjects.size();
  ASSERT_TRUE(c.land());
  c.w.frames(framesOf(2.5f));
  ASSERT_FALSE(c.block->gameObject().activeSelf());
  // The revive finds it in the level's list even while it is inactive.
  ASSERT_FALSE(c.w.gm().standDestroyBlocks.empty());
  c.w.gm().standDestroyBlocks.back()->sendMessage("reinstantiatePosition");
  EXPECT_TRUE(c.block->gameObject().activeSelf());
  EXPECT_FALSE(c.block->collapsed());
  EXPECT_TRUE(c.block->usedFallingObjects.empty());  // every debris fleck ready again
  EXPECT_EQ(c.block->freeFallingObjects.size(), flecks);
  ASSERT_TRUE(c.land());  // solid again
  EXPECT_GT(c.w.hero()->gameObject().position().y, kBlockCentreY);
}

}  // namespace
}  // namespace teko::blocktest
