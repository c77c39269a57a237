// The hero meets the enemies: stomps, side touches, the blinking after a hit, the shell, star
// protection. Real enemies from their templates on a real map.
#include <gtest/gtest.h>

#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

TEST(EnemyContact, AStompKillsAWalkerAndBouncesTheHero) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Walker", kHeroStartX + 6);
  const uint64_t id = e.gameObject().id();
  const int score = w.gm().score;
  w.frames(2);
  // Drop the hero onto it.
  w.teleport({xOf(e), kGroundY + 5});
  ASSERT_TRUE(w.until([&] { return !w.alive(id) || e.isDead(); }, 90));
  EXPECT_GT(w.hero()->velocity().y, 10);  // the bounce
  EXPECT_EQ(w.hero()->lifes, 1);
  EXPECT_FALSE(w.hero()->isDead);
  w.frames(10);
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kKillScore);  // once
  // The squashed frame shows, then fades, then the walker is gone.
  EXPECT_EQ(e.GetRenderer()->sprite(), e.dieSprites[0]);
  EXPECT_TRUE(w.until([&] { return !w.alive(id); }, 200));
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kKillScore);
}

TEST(EnemyContact, ASideTouchShrinksABigHeroAndTheBlinkingSparesItOnce) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.hero()->IncreaseLife();
  w.frames(30);
  ASSERT_EQ(w.hero()->lifes, 2);
  // Two walkers walk into the hero, the second close behind the first.
  w.spawn("Walker", kHeroStartX + 4);
  w.spawn("Walker", kHeroStartX - 4);
  ASSERT_TRUE(w.until([&] { return w.hero()->lifes == 1; }, 120));
  const int hitFrame = w.engine().time().frameCount;
  EXPECT_TRUE(w.hero()->isProtectedAfterLifeDecrease);
  // Within the 1.6 s of blinking the second walker's touch counts nothing.
  w.until([&] { return w.hero()->isDead; }, 90);
  EXPECT_FALSE(w.hero()->isDead);
  EXPECT_EQ(w.hero()->lifes, 1);
  // After it, a touch kills the small hero.
  EXPECT_TRUE(w.until([&] { return w.hero()->isDead; }, 240));
  EXPECT_GE(w.engine().time().frameCount - hitFrame, 90);
}

TEST(EnemyContact, ASpikyCrawlerHurtsTheHeroThatLandsOnIt) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Crawler", kHeroStartX + 8, 1.5f);
  w.frames(2);
  w.teleport({xOf(e), kGroundY + 5});
  ASSERT_TRUE(w.until([&] { return w.hero()->isDead; }, 90));
  EXPECT_FALSE(e.isDead());
}

TEST(EnemyContact, StarProtectionKnocksEnemiesOutOnTouch) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.hero()->shieldBonus();
  auto& e = w.spawn("Crawler", kHeroStartX + 4, 1.5f);
  ASSERT_TRUE(w.until([&] { return e.isDead(); }, 120));
  EXPECT_TRUE(e.GetRenderer()->flipY);  // knocked out upside down
  EXPECT_EQ(e.GetRenderer()->sprite(), e.flipDieSprite);
  EXPECT_FALSE(w.hero()->isDead);
  EXPECT_EQ(w.hero()->lifes, 1);
}

}  // namespace
}  // namespace teko::enemytest
