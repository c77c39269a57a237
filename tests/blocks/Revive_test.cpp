// A revive at the checkpoint takes the counters back to the checkpoint's, so it gives back to the
// level what was earned since: the coins and the diamond where they lay, the bonus block full, the
// chest closed with its thrown coins gone. What was collected before the checkpoint stays gone.
#include <gtest/gtest.h>

#include "objects/BonusBlock.h"
#include "objects/LevelCoin.h"
#include "objects/TreasureBox.h"
#include "player/FinishRules.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

// revive.tmj (tests/blocks/maps/make_maps.py), in world units.
constexpr float kCoinBeforeX = 18, kCheckpointX = 22;
constexpr float kCoinXs[] = {30, 32, 34};
constexpr int kFlagTopBonus = 2500;  // the flag's bonus at the top of the pole
constexpr float kDiamondX = 36, kBlockX = 40, kBlockY = 11, kChestX = 44, kPitX = 57;

struct ReviveRun {
  BlockWorld w{(kBlockMaps / "revive.tmj").string()};

  void touch(float x) {
    w.teleport({x, kGroundY + 0.05f});
    w.frames(4);
  }
  engine::GameObject* placed(const char* name, float x) {
    for (auto* c : w.engine().scene().findAllComponents<LevelObjectData>(true))
      if (c->gameObject().name() == name && std::abs(c->gameObject().position().x - x) < 0.5f)
        return &c->gameObject();
    return nullptr;
  }
  void dieInThePitAndRevive() {
    w.teleport({kPitX, kGroundY});
    w.until([&] { return w.hero()->isDead; }, 300);
    w.frames(30);
    w.hero()->reinstantiatePlayer();
    w.frames(5);
    w.playing();  // past the start banner that follows a revive
  }
};

TEST(Revive, GivesBackWhatWasCollectedSinceTheCheckpoint) {
  ReviveRun r;
  ASSERT_TRUE(r.w.ready());
  r.touch(kCoinBeforeX);
  r.touch(kCheckpointX);
  ASSERT_TRUE(r.w.gm().checkpointReached);
  const int coinsAtCheckpoint = r.w.gm().coins();
  const int maxScore = r.w.gm().maxScore;
  for (float x : kCoinXs) r.touch(x);
  r.touch(kDiamondX);
  r.w.hitFromBelow(kBlockX, kBlockY);
  r.touch(kChestX);
  r.w.frames(150);
  ASSERT_GT(r.w.gm().coins(), coinsAtCheckpoint + 3);
  ASSERT_GT(r.w.count("TreasureCoin") + r.w.gm().coins(), coinsAtCheckpoint + 4);

  r.dieInThePitAndRevive();
  EXPECT_EQ(r.w.gm().coins(), coinsAtCheckpoint);
  EXPECT_EQ(r.w.gm().maxScore, maxScore);  // nothing counts into it twice
  for (float x : kCoinXs) {
    engine::GameObject* coin = r.placed("Coin", x);
    ASSERT_NE(coin, nullptr) << x;
    EXPECT_TRUE(coin->activeInHierarchy()) << x;
  }
  engine::GameObject* diamond = r.placed("Diamond", kDiamondX);
  ASSERT_NE(diamond, nullptr);
  EXPECT_TRUE(diamond->activeInHierarchy());
  engine::GameObject* block = r.placed("Block_Bonus", kBlockX);
  engine::GameObject* chest = r.placed("chest", kChestX);
  ASSERT_TRUE(block && chest);
  EXPECT_TRUE(block->getComponent<BonusBlock>()->active);
  EXPECT_FALSE(chest->getComponent<TreasureBox>()->opened());
  EXPECT_EQ(r.w.count("TreasureCoin"), 0);
  // Collected before the checkpoint: gone for good.
  engine::GameObject* before = r.placed("Coin", kCoinBeforeX);
  EXPECT_TRUE(before == nullptr || !before->activeInHierarchy());

  // And the try can earn them all again.
  for (float x : kCoinXs) r.touch(x);
  r.w.hitFromBelow(kBlockX, kBlockY);
  EXPECT_EQ(r.w.gm().coins(), coinsAtCheckpoint + 4);
}

TEST(Revive, ACoinTheMagnetDrewComesBackWhereItLay) {
  ReviveRun r;
  ASSERT_TRUE(r.w.ready());
  r.touch(kCheckpointX);
  engine::GameObject* coin = r.placed("Coin", kCoinXs[2]);
  ASSERT_NE(coin, nullptr);
  r.w.hero()->magnetBonus();
  r.w.teleport({kCoinXs[0] - 6, kGroundY + 0.05f});
  r.w.frames(60);
  ASSERT_FALSE(coin->activeInHierarchy());  // drawn in and collected
  r.w.frames(600);                          // the magnet's time runs out
  r.dieInThePitAndRevive();
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_FLOAT_EQ(coin->position().x, kCoinXs[2]);
}

TEST(AttainableScore, CountsEveryItemOnceAndTheStarsAreMeasuredAgainstIt) {
  ReviveRun r;
  ASSERT_TRUE(r.w.ready());
  // Four coins, the coin block, a chest of five and the flag's top bonus; the diamond placed in
  // the map adds nothing (only what blocks release counts for it).
  const int expected = 4 * LevelCoin::kValue + 50 + 5 * LevelCoin::kValue + kFlagTopBonus;
  EXPECT_EQ(r.w.gm().maxScore, expected);
  for (float x : kCoinXs) r.touch(x);
  r.touch(kDiamondX);
  r.w.hitFromBelow(kBlockX, kBlockY);
  EXPECT_EQ(r.w.gm().maxScore, expected);
  r.w.teleport({89.5f, kGroundY + 4});  // on the flag pole
  ASSERT_TRUE(r.w.until([&] { return r.w.record() && r.w.record()->stars > 0; }, 1500));
  EXPECT_EQ(r.w.gm().maxScore, expected);
  EXPECT_EQ(r.w.record()->stars, starsForScore(r.w.gm().score, expected));
}

}  // namespace
}  // namespace teko::blocktest
