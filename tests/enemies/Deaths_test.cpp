// Every way an enemy dies, its kill score (a boss's too) and what is left of it; the shell in
// water; an enemy that shoots.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

struct Death {
  const char* what;
  void (*set)(EnemyControllerBase&);
  void (*kill)(EnemyControllerBase&);
  bool goneAtOnce;    // removed by the end of the frame
  bool fallsThrough;  // drops through the ground
  bool upsideDown;    // knocked out
};

const Death kDeaths[] = {
    {"fade (a stomp)", [](EnemyControllerBase&) {},
     [](EnemyControllerBase& e) { e.DecreaseLife(); }, false, false, false},
    {"immediate",
     [](EnemyControllerBase& e) {
       e.DestroyImmediatelyAfterDie = true;
       e.flipAfterDieByBullet = false;
     },
     [](EnemyControllerBase& e) { e.DieFlipVertical(); }, true, false, false},
    {"fall through the ground", [](EnemyControllerBase& e) { e.fallDownAfterDie = true; },
     [](EnemyControllerBase& e) { e.DecreaseLife(); }, false, true, false},
    {"knock-out", [](EnemyControllerBase&) {}, [](EnemyControllerBase& e) { e.DieFlipVertical(); },
     false, true, true},
    {"the shell drops", [](EnemyControllerBase& e) { e.canSlide = true; },
     [](EnemyControllerBase& e) { e.DecreaseLifeToZero(); }, false, true, false},
};

TEST(EnemyDeaths, EachVariantPaysOnceAndLeavesAsItShould) {
  for (const Death& d : kDeaths) {
    SCOPED_TRACE(d.what);
    EnemyWorld w;
    ASSERT_TRUE(w.ready());
    auto& e = w.spawn("Walker", kHeroStartX + 10);
    e.flipToPlayer = false;
    e.setFlipped(true);  // walking away from the hero
    d.set(e);
    w.frames(5);
    const uint64_t id = e.gameObject().id();
    const int score = w.gm().score;
    d.kill(e);
    w.frame();
    EXPECT_EQ(w.alive(id), !d.goneAtOnce);
    const int paid = d.fallsThrough && !d.upsideDown ? (e.canSlide ? 0 : 100) : 100;
    EXPECT_EQ(w.gm().score, score + paid);  // a dropping shell pays nothing
    if (d.goneAtOnce) continue;
    EXPECT_EQ(e.GetRenderer()->flipY, d.upsideDown);
    float lowest = 100;
    for (int i = 0; i < 60 && w.alive(id); ++i) {
      lowest = std::min(lowest, e.gameObject().position().y);
      w.frame();
    }
    EXPECT_EQ(lowest < kGroundY - 1, d.fallsThrough);
    // Off the screen or faded: removed (the camera shows the ground, so a faller leaves it).
    EXPECT_TRUE(w.until([&] { return !w.alive(id); }, 240));
    EXPECT_EQ(w.gm().score, score + paid);
  }
}

TEST(EnemyDeaths, AMultiFrameDeathPlaysItsFramesThenTheEnemyIsGone) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Walker", kHeroStartX + 10);
  e.dieSprites = e.walkSprites;  // two frames
  w.frames(5);
  const uint64_t id = e.gameObject().id();
  e.DecreaseLife();
  w.frame();
  EXPECT_EQ(e.GetRenderer()->sprite(), e.dieSprites[0]);
  w.until([&] { return e.GetRenderer()->sprite() == e.dieSprites[1]; }, 20);
  EXPECT_EQ(e.GetRenderer()->sprite(), e.dieSprites[1]);
  EXPECT_TRUE(w.until([&] { return !w.alive(id); }, 20));
}

TEST(EnemyDeaths, ABossPaysSevenThousandOnceEndsTheFightAndStaysWhenOffScreen) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& boss = w.spawn("Walker", kHeroStartX + 10);
  auto& knocked = w.spawn("Walker", kHeroStartX + 16);
  boss.isBoss = knocked.isBoss = true;
  w.frames(5);
  const int score = w.gm().score;
  boss.DecreaseLife();  // its last life: the standard death, the end of the fight
  boss.DieFlipVertical();
  boss.DecreaseLife();
  boss.Die();
  w.frames(5);
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kBossKillScore);
  EXPECT_TRUE(w.hero()->isPlayerImmortal);  // the hero's boss-killed end
  knocked.DieFlipVertical();
  w.frames(120);  // knocked out, it falls out of view
  EXPECT_LT(knocked.gameObject().position().y, 0);
  EXPECT_TRUE(w.alive(knocked.gameObject().id()));
  EXPECT_EQ(w.gm().score, score + 2 * EnemyControllerBase::kBossKillScore);
}

TEST(EnemyShell, SlidesSlowerInWater) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& shell = w.spawn("ShellWalker", kHeroStartX + 12);
  w.frames(2);
  shell.DecreaseLife();
  shell.Slide(false);
  w.frames(3);
  EXPECT_NEAR(shell.GetVelocity(false).x, 19, 1e-4f);
  shell.changeSlideVelocity(true);
  w.frames(2);
  EXPECT_NEAR(shell.GetVelocity(false).x, 9, 1e-4f);
  shell.changeSlideVelocity(false);
  EXPECT_NEAR(shell.GetVelocity(false).x, 19, 1e-4f);
}

TEST(EnemyShooting, ACannonShootsAfterItsSecondLoopAndEveryFewLoopsAndTheBallHurts) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& cannon = w.spawn("Cannon", kHeroStartX + 14);
  cannon.shotEveryLoopCount = 1;  // every loop from the second on
  int shots = 0;
  cannon.defineOperation("countShot", [&] { ++shots; });
  cannon.bulletInstantiateEvent = "countShot";
  // One walk frame of 0.25 s a loop; a shooting turn of three 0.25 s frames.
  w.frames(15);
  EXPECT_EQ(shots, 0);  // the first loop has no shot
  ASSERT_TRUE(w.until([&] { return shots == 1; }, 90));
  ASSERT_TRUE(w.until([&] { return shots == 2; }, 90));
  // The ball flies towards the hero (the cannon faced it) and hurts it.
  EXPECT_FALSE(cannon.isFlipped());
  EXPECT_TRUE(w.until([&] { return w.hero()->isDead; }, 120));
}

}  // namespace
}  // namespace teko::enemytest
