// The items from their own side: the mushroom's walk, the magnet's pull and the weight's drop on
// level coins, the chest's fountain and its score, and the fairy queen's offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StaticStrings.h"
#include "core/Tags.h"
#include "objects/BalloonBonusBlock.h"
#include "objects/CoinTreasureBox.h"
#include "objects/FairyQueen.h"
#include "objects/MushroomBonus.h"
#include "objects/TreasureBox.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "services/Adverts.h"
#include "tests/blocks/BlockWorld.h"

namespace teko::blocktest {
namespace {

// Rounds to the nearest frame at 60 per second: 0.5 s gives 30. Adding a half keeps a product just
// under a whole number, such as 65.99, from losing a frame.
int framesOf(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

TEST(Mushroom, RisesWalksRightTurnsAtAWallAndFallsOffALedge) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  // The arena's wall faces left at x 109; its gap begins at x 69 going left.
  engine::GameObject& m = w.place("MushroomBonus", {100, kGroundY});
  const uint64_t id = m.id();
  w.frames(framesOf(0.5f));
  EXPECT_GT(m.position().y, kGroundY + 0.5f);  // rising out of its block
  float furthest = 0;
  ASSERT_TRUE(w.until(
      [&] {
        furthest = std::max(furthest, m.position().x);
        // A turn is seen once the mushroom is over one unit left of its furthest point. `started`
        // keeps the rise out of its block from being taken for the walk.
        return m.getComponent<MushroomBonus>()->started && m.position().x < furthest - 1;
      },
      framesOf(6)));
  EXPECT_GT(furthest, 105.f);
  EXPECT_LT(furthest, 109.f);
  EXPECT_NEAR(m.position().y, kGroundY, 0.05f);  // walking on the ground
  // After the turn it has to cross from the wall to the gap, over thirty units, hence the longer
  // limit.
  ASSERT_TRUE(w.until([&] { return m.position().y < kGroundY - 2; }, framesOf(12)));
  EXPECT_LT(m.position().x, 75.f);  // over the gap
  EXPECT_TRUE(w.alive(id));
}

TEST(Magnet, PullsTheCoinsOnScreenOnly) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  engine::GameObject& near = w.place("Coin", {kHeroStartX + 8, kGroundY + 3});
  engine::GameObject& far = w.place("Coin", {kHeroStartX + 70, kGroundY + 3});
  // The near coin is destroyed when collected, so it is followed by id. The far one is compared
  // with a copy of its first position.
  const uint64_t nearId = near.id();
  const engine::Vec3 farAt = far.position();
  w.frames(5);
  const int coins = w.gm().coins();
  w.hero()->magnetBonus();
  ASSERT_TRUE(w.until([&] { return !w.alive(nearId); }, framesOf(2)));
  EXPECT_EQ(w.gm().coins(), coins + 1);
  w.frames(framesOf(1));
  // Compared exactly, as a coin out of view must not be pulled even a little.
  EXPECT_EQ(far.position().x, farAt.x);
  EXPECT_EQ(far.position().y, farAt.y);
}

TEST(Weight, DropsTheCoinsLevelWithTheHeroAndNotThoseJustBelow) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  const float x = kHeroStartX + 10;
  w.place("Block_Bonus", {x, kBlockCentreY});
  w.teleport({x, kBlockCentreY + 1.05f});
  ASSERT_TRUE(
      w.until([&] { return w.hero()->feetContact > 0 && w.hero()->velocity().y == 0; }, 120));
  const float heroY = w.hero()->gameObject().position().y;
  engine::GameObject& level = w.place("Coin", {x + 6, heroY});
  // Only a tenth of a unit lower than the hero, so this coin shows how sharp the lower limit is.
  engine::GameObject& below = w.place("Coin", {x + 8, heroY - 0.1f});
  w.frames(3);
  w.hero()->weightBonus();
  w.frames(framesOf(1.5f));
  EXPECT_LT(level.position().y, kGroundY + 1);  // fell to the ground and stays there
  EXPECT_FLOAT_EQ(below.position().y, heroY - 0.1f);
  const float landed = level.position().y;
  w.frames(30);
  EXPECT_FLOAT_EQ(level.position().y, landed);
}

TEST(TreasureBox, OpensOnceAndThrowsItsCoinsWhichAddNothingMoreToTheAttainableScore) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  const int before = w.gm().maxScore;
  auto& chestObject = w.place("TreasureBox", {kHeroStartX + 10, kGroundY});
  auto* chest = chestObject.getComponent<TreasureBox>();
  // Set before the chest's first frame, in which it adds its worth: 5 coins of 50 make 250.
  chest->coinsCount = 5;
  w.frames(1);
  EXPECT_EQ(w.gm().maxScore, before + 5 * 50);
  w.teleport({kHeroStartX + 10, kGroundY + 0.05f});
  w.frames(10);
  ASSERT_TRUE(chest->opened());
  // Away and back within the opening delay: no second fountain.
  w.teleport({kHeroStartX + 20, kGroundY + 0.05f});
  // Five frames away and five back at most would let a chest that reacts to each touch start
  // twice; the total of five coins below rules that out.
  w.frames(5);
  w.teleport({kHeroStartX + 10, kGroundY + 0.05f});
  w.frames(framesOf(1.1f));
  ASSERT_GE(w.count("TreasureCoin"), 1);
  EXPECT_EQ(w.first("TreasureCoin")->tag(), Tags::Untagged);  // not yet collectable
  w.frames(framesOf(3.f));
  // Every coin thrown: collected, or lying where it landed and collectable.
  EXPECT_EQ(w.count("TreasureCoin") + w.gm().coins(), 5);
  // Coins caught in flight leave fewer than five to fetch, so `first` may return null and that
  // round is skipped. The hero is put half a unit under a coin and has four frames to pick it up.
  for (int i = 0; i < 5; ++i)
    if (engine::GameObject* c = w.first("TreasureCoin")) {
      EXPECT_EQ(c->tag(), Tags::Coin);
      EXPECT_TRUE(c->getComponent<engine::Rigidbody2D>()->isStatic());
      w.teleport(c->position().xy() + engine::Vec2{0, -0.5f});
      w.frames(4);
    }
  EXPECT_EQ(w.gm().coins(), 5);
  EXPECT_EQ(w.gm().maxScore, before + 5 * 50);
}

TEST(TreasureBox, ACoinTheHeroStandsInIsCollectedWhenItMayBe) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec3 at = w.hero()->gameObject().position();
  engine::GameObject& coin = w.place("TreasureCoin", {at.x, at.y + 1});
  // A static body keeps the coin inside the hero. Neither moves afterwards, so no new contact
  // begins when the coin becomes collectable, and it has to be picked up all the same.
  coin.getComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType::Static);
  coin.getComponentInChildren<CoinTreasureBox>()->becomeCollectableLater();
  w.frames(5);
  const int coins = w.gm().coins();
  EXPECT_TRUE(w.alive(coin.id()));  // not during its first 0.5 s
  // With the five frames before, this makes 35 frames or about 0.58 s, just past the half second.
  w.frames(framesOf(0.5f));
  EXPECT_EQ(w.gm().coins(), coins + 1);
}

TEST(TreasureBox, ThrowsEachCoinSidewaysAtLeastNinety) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  // The force is random, so many draws are checked. Each must lie from -250 to -90 or from 90 to
  // 250, so that no coin goes almost straight up.
  for (int i = 0; i < 2000; ++i) {
    const float fx = TreasureBox::drawForceX();
    ASSERT_FALSE(fx > -90 && fx < 90) << fx;
    ASSERT_LE(std::abs(fx), 250.f);
  }
}

TEST(Balloon, CarriesTheHeroUpAndComesBackFourSecondsAfterTheRide) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  const float x = kHeroStartX + 10, hover = 12, rideEnd = 18;
  auto* b = w.place("Baloon_Bonus_Block", {x, hover}).getComponent<BalloonBonusBlock>();
  b->setRideEnd({x, rideEnd});
  b->activateBaloon();
  w.teleport({x, hover + 1.5f});  // comes down onto the balloon
  ASSERT_TRUE(w.until([&] { return w.hero()->isEnteringBonus; }, 60));
  // The boarding collider is off during the ride and comes on again only when the balloon is back
  // at its hover height.
  EXPECT_FALSE(b->boardingCollider()->enabled());
  ASSERT_TRUE(w.until([&] { return !w.hero()->isEnteringBonus; }, framesOf(5)));
  EXPECT_NEAR(w.hero()->gameObject().position().y, rideEnd, 0.1f);
  const float top = b->gameObject().position().y;
  EXPECT_GT(top, hover + 3);
  w.frames(framesOf(3.5f));
  // Half a second before the wait is over the balloon must not have moved at all.
  EXPECT_FLOAT_EQ(b->gameObject().position().y, top);  // waits 4 s after the ride
  ASSERT_TRUE(w.until([&] { return b->boardingCollider()->enabled(); }, framesOf(5)));
  EXPECT_NEAR(b->gameObject().position().y, hover, 0.01f);
}

// An advert service that puts itself in place on construction and restores the previous one on
// destruction. It is declared before the BlockWorld in each test, so it outlives the world that
// uses it. Requests are recorded even when it is not ready.
class VideoAdverts : public Adverts {
 public:
  explicit VideoAdverts(bool ready) : ready_(ready) { previous_ = setAdverts(this); }
  ~VideoAdverts() override { setAdverts(previous_); }
  bool present() const override { return true; }
  bool rewardedAvailable() const override { return ready_; }
  bool showRewarded(std::string_view placement) override {
    shown.emplace_back(placement);
    return ready_;
  }
  std::vector<std::string> shown;

 private:
  bool ready_;
  Adverts* previous_ = nullptr;
};

TEST(FairyQueen, OffersNothingWithoutAnAdvertService) {
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  auto* queen = w.place("FairyQueen", {kHeroStartX + 10, kGroundY}).getComponent<FairyQueen>();
  w.teleport({kHeroStartX + 10, kGroundY + 0.05f});
  w.frames(5);
  EXPECT_FALSE(queen->bubbleShown());
  // There is no result to compare: the call just has to return without a service to ask.
  queen->getRewardButtonClick();  // nothing happens
}

TEST(FairyQueen, HerButtonShowsTheRewardedVideoOfHerPlacement) {
  VideoAdverts ads(true);
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  auto& queenObject = w.place("FairyQueen", {kHeroStartX + 10, kGroundY});
  auto* queen = queenObject.getComponent<FairyQueen>();
  w.teleport({kHeroStartX + 10, kGroundY + 0.05f});
  w.frames(5);
  ASSERT_TRUE(queen->bubbleShown());
  ASSERT_NE(queen->rewardButton, nullptr);
  // The click goes through the button component, so the link from button to queen is tested along
  // with the placement she asks for.
  queen->rewardButton->getComponent<engine::Button>()->click();
  ASSERT_EQ(ads.shown.size(), 1u);
  EXPECT_EQ(ads.shown[0], StaticStrings::PlacementIDRewardedPrincess);
  w.teleport({kHeroStartX + 30, kGroundY + 0.05f});
  w.frames(5);
  EXPECT_FALSE(queen->bubbleShown());
}

TEST(FairyQueen, IgnoresADeadHero) {
  VideoAdverts ads(true);
  BlockWorld w;
  ASSERT_TRUE(w.ready());
  auto* queen = w.place("FairyQueen", {kHeroStartX + 10, kGroundY}).getComponent<FairyQueen>();
  // The hero is marked dead before it reaches her, and the advert service is ready, so its death
  // is the one reason for the bubble to stay hidden.
  w.hero()->isDead = true;
  w.teleport({kHeroStartX + 10, kGroundY + 0.05f});
  w.frames(5);
  EXPECT_FALSE(queen->bubbleShown());
}

}  // namespace
}  // namespace teko::blocktest
