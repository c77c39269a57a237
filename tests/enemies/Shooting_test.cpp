// The hero's bullets: what a shot costs and when it is refused, the flight into a wall, and what
// a bullet does to enemies (a kill, nothing to a blinking one).
#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "player/BulletController.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

int bulletsInFlight(EnemyWorld& w) {
  int n = 0;
  for (auto* b : w.engine().scene().findAllComponents<BulletController>()) n += b->isActive;
  return n;
}

void shoot(EnemyWorld& w) {
  w.key(engine::key::Z, true);
  w.frame();
  w.key(engine::key::Z, false);
  w.frame();
}

TEST(HeroShooting, NoBulletsNoShotThreeBulletsOneShotLeavesTwo) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  // The HUD shows the bullets owned, not a price: a shot costs no coins.
  EXPECT_EQ(w.menus()->bulletsCountText->text(), "0");
  EXPECT_EQ(w.engine().scene().find("ShotOncePrice", true), nullptr);
  const int coins = w.gm().coins();
  shoot(w);
  EXPECT_EQ(bulletsInFlight(w), 0);
  EXPECT_EQ(w.gm().bulletsCount(), 0);

  w.hero()->IncreaseBullet(3);
  shoot(w);
  EXPECT_EQ(bulletsInFlight(w), 1);
  EXPECT_EQ(w.gm().bulletsCount(), 2);
  EXPECT_EQ(prefs::bulletsCount().get(), 2);  // saved when spent
  EXPECT_EQ(w.menus()->bulletsCountText->text(), "2");
  EXPECT_EQ(w.gm().coins(), coins);
}

TEST(HeroShooting, ARefusedShotKeepsItsBullet) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.hero()->IncreaseBullet(3);
  w.hero()->isOnLadder = true;
  shoot(w);
  EXPECT_EQ(bulletsInFlight(w), 0);
  EXPECT_EQ(w.gm().bulletsCount(), 3);
  w.hero()->isOnLadder = false;
  w.hero()->growingUp = true;
  shoot(w);
  EXPECT_EQ(w.gm().bulletsCount(), 3);
  w.hero()->growingUp = false;
  shoot(w);
  EXPECT_EQ(bulletsInFlight(w), 1);
  EXPECT_EQ(w.gm().bulletsCount(), 2);
}

TEST(HeroShooting, ABulletIntoAWallExplodesAndIsGone) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({103, kGroundY + 0.1f});  // 6 units left of the wall, facing right
  w.frames(10);
  w.hero()->IncreaseBullet(1);
  shoot(w);
  auto bullets = w.engine().scene().findAllComponents<BulletController>();
  ASSERT_EQ(bullets.size(), 1u);
  BulletController* b = bullets[0];
  const uint64_t id = b->gameObject().id();
  ASSERT_TRUE(w.until([&] { return !b->isActive; }, 30));
  EXPECT_LT(b->gameObject().position().x, 109);
  EXPECT_EQ(b->animator->currentState(), "Explode");
  EXPECT_TRUE(w.until([&] { return !w.alive(id); }, 60));
}

TEST(HeroShooting, ABulletKnocksAWalkerOutAndStopsAtABlinkingOne) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& walker = w.spawn("Walker", kHeroStartX + 12);
  walker.flipToPlayer = false;
  w.hero()->IncreaseBullet(2);
  w.frames(2);
  shoot(w);
  ASSERT_TRUE(w.until([&] { return walker.isDead(); }, 60));
  EXPECT_TRUE(walker.GetRenderer()->flipY);  // knocked out
  EXPECT_EQ(bulletsInFlight(w), 0);

  auto& red = w.spawn("RedWalker", kHeroStartX + 12);
  w.frames(2);
  red.DecreaseLife();  // the first life: it blinks and is protected for 0.8 s
  ASSERT_TRUE(red.isProtected);
  shoot(w);
  auto bullets = w.engine().scene().findAllComponents<BulletController>();
  ASSERT_FALSE(bullets.empty());
  ASSERT_TRUE(w.until([&] { return bulletsInFlight(w) == 0; }, 40));
  EXPECT_EQ(red.lifes, 1);  // the bullet was spent on it for nothing
  EXPECT_FALSE(red.isDead());
}

}  // namespace
}  // namespace teko::enemytest
