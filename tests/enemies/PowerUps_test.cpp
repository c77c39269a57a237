// The hero's power-ups and protection as enemies meet them: dynamite, the star and its music,
// the magnet's timer, growing and shrinking; and the faults mended on the way (a kill paid twice,
// a corpse killed again, empty frame lists, a death during the flicker).
#include <gtest/gtest.h>

#include "core/GameMusicManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

int secondsToFrames(float s) { return int(s * 60.f + 0.5f); }

TEST(HeroDynamite, KillsOnlyVisibleEnemiesThatAllowIt) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& seen = w.spawn("Cannon", kHeroStartX + 10);
  auto& unseen = w.spawn("Cannon", kHeroStartX + 60);
  auto& walker = w.spawn("Walker", kHeroStartX + 8);
  walker.flipToPlayer = false;
  walker.setFlipped(true);  // walks away from the hero
  w.frames(10);
  const uint64_t seenId = seen.gameObject().id();
  const int score = w.gm().score;
  w.hero()->dynamiteBonus();
  w.frames(3);
  EXPECT_FALSE(w.alive(seenId));
  EXPECT_FALSE(unseen.isDead());
  EXPECT_FALSE(walker.isDead());  // not killable by dynamite
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kKillScore);
  EXPECT_NE(w.engine().scene().find("EnemyDieSmoke"), nullptr);
  w.frames(10);
  EXPECT_FALSE(w.hero()->dynamiteActivated);  // a 0.1 s window
}

TEST(HeroDynamite, AFadingCorpseIsNotKilledOrPaidAgain) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Walker", kHeroStartX + 10);
  e.isKillableByDynamite = true;
  w.frames(5);
  const int score = w.gm().score;
  e.DecreaseLife();  // dies: the squashed frame fades for 2 s
  ASSERT_TRUE(e.isDead());
  w.hero()->dynamiteBonus();
  e.DieFlipVertical();
  e.DecreaseLife();
  w.frames(5);
  EXPECT_TRUE(w.alive(e.gameObject().id()));  // still fading
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kKillScore);
}

TEST(EnemyKillScore, AKnockOutThatEndsInTheStandardDeathPaysOnce) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Walker", kHeroStartX + 10);
  e.flipAfterDieByBullet = false;
  w.frames(5);
  const int score = w.gm().score;
  e.DieFlipVertical();
  w.frames(5);
  EXPECT_EQ(w.gm().score, score + EnemyControllerBase::kKillScore);
}

TEST(EnemyAnimation, EmptyFrameListsAnimateNothing) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("Walker", kHeroStartX + 10);
  e.canShot = true;
  e.shotEveryLoopCount = 1;
  e.ShotSprites.clear();
  w.frames(120);  // walk loops that would start shooting
  e.ShotAnimation();
  e.walkSprites.clear();
  e.WalkAnimation();
  e.IdleAnimation();
  e.dieSprites.clear();
  e.DecreaseLife();
  w.frames(5);
  EXPECT_TRUE(e.isDead());
}

TEST(HeroStar, ProtectionEndsWithTheStarMusicAndASecondStarRestartsIt) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  GameMusicManager* music = w.gm().MusicManager.get();
  ASSERT_NE(music, nullptr);
  const float length = music->StarMusic->length();
  w.hero()->shieldBonus();
  EXPECT_TRUE(w.hero()->isProtectedByStar);
  w.frames(secondsToFrames(length / 2));
  w.hero()->shieldBonus();  // a second one halfway
  w.frames(secondsToFrames(length / 2) + 30);
  EXPECT_TRUE(w.hero()->isProtectedByStar);  // not cut short by the first one's end
  w.frames(secondsToFrames(length / 2) - 60);
  EXPECT_TRUE(w.hero()->isProtectedByStar);
  EXPECT_EQ(music->audioSource()->clip(), music->StarMusic);
  w.frames(60);
  EXPECT_FALSE(w.hero()->isProtectedByStar);
  EXPECT_FALSE(w.hero()->isProtected);
  EXPECT_NE(music->audioSource()->clip(), music->StarMusic);  // the level music again
}

TEST(HeroMagnet, ASecondMagnetLastsItsFullTime) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.hero()->magnetBonus();
  w.frames(secondsToFrames(6));
  w.hero()->magnetBonus();
  w.frames(secondsToFrames(5));
  EXPECT_TRUE(w.hero()->magnetActivated);  // 11 s after the first
  w.frames(secondsToFrames(5.2f));
  EXPECT_FALSE(w.hero()->magnetActivated);
}

TEST(HeroSize, GrowingAndShrinkingFlickerThenSettle) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  const float smallHeight = w.hero()->coll->bounds().h;
  w.hero()->IncreaseLife();
  EXPECT_TRUE(w.hero()->growingUp);
  w.frames(30);
  EXPECT_FALSE(w.hero()->growingUp);
  EXPECT_EQ(w.hero()->lifes, 2);
  EXPECT_GT(w.hero()->coll->bounds().h, smallHeight * 1.2f);
  w.hero()->DecreaseLife();
  w.frames(30);
  EXPECT_EQ(w.hero()->lifes, 1);
  EXPECT_NEAR(w.hero()->coll->bounds().h, smallHeight, 0.01f);
  EXPECT_TRUE(w.hero()->isProtected);  // still blinking
  w.frames(secondsToFrames(1.5f));
  EXPECT_FALSE(w.hero()->isProtected);
  EXPECT_FALSE(w.hero()->isDead);
}

TEST(HeroSize, DyingDuringTheShrinkFlickerKeepsTheDeath) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.hero()->IncreaseLife();
  w.frames(30);
  w.key(engine::key::Right, true);
  w.frames(20);
  w.hero()->DecreaseLife();  // shrinking: 0.3 s of flicker
  w.frames(3);
  w.hero()->Die(true);  // lava, the clock
  w.frames(20);         // past the flicker's end, before the death's fall
  EXPECT_TRUE(w.hero()->isDead);
  EXPECT_TRUE(w.hero()->rigid->isKinematic());
  EXPECT_EQ(w.hero()->velocity().x, 0);
  EXPECT_EQ(w.hero()->render->sprite(), w.hero()->frameSprite(w.hero()->dieFrames, 0));
  w.key(engine::key::Right, false);
}

}  // namespace
}  // namespace teko::enemytest
