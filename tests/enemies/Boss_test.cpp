// A boss fight on a small arena (tests/enemies/maps/boss.tmj): the gate closes once when the boss
// comes on screen, the fight starts with the boss music and the boss's hearts, the blink protects
// it between hits, it is never removed off screen, and its death, whichever it is, makes the hero
// safe at once and finishes the level 3 s later, once (the last boss: the game's end). The hero's
// death resets the fight with the boss's starting lives.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameMusicManager.h"
#include "enemies/BossLevelClear.h"
#include "enemies/EnemyBossBase.h"
#include "objects/GratingObstacle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "tests/enemies/EnemyWorld.h"
#include "ui/GameMenusController.h"

namespace teko::enemytest {
namespace {

constexpr float kGateX = 50;

struct Arena : EnemyWorld {
  explicit Arena(const std::string& map = "boss.tmj") : EnemyWorld(map) {}

  EnemyControllerBase* boss() {
    engine::GameObject* o = engine().scene().find("boss");
    return o ? o->getComponent<EnemyControllerBase>() : nullptr;
  }
  EnemyBossBase* fight() {
    engine::GameObject* o = engine().scene().find("boss");
    return o ? o->getComponent<EnemyBossBase>() : nullptr;
  }
  GratingObstacle* gate() {
    engine::GameObject* o = engine().scene().find("gate");
    return o ? o->getComponent<GratingObstacle>() : nullptr;
  }
  int heartsLit() {
    int n = 0;
    for (engine::GameObject* h : menus()->bossHearts)
      if (h->activeSelf() && h->getComponent<engine::Image>()->color().a > 0.9f) ++n;
    return n;
  }
  size_t handOffs() { return engine().scene().findAllComponents<BossLevelClear>().size(); }
  // Into the arena, near the boss: it comes on screen and wakes.
  void enter() {
    ASSERT_TRUE(ready());
    teleport({kGateX + 25, kGroundY + 0.1f});
    ASSERT_TRUE(until([&] { return fight()->TimerStop; }, 120));
  }
  // One hit, after the blink of the last one.
  void hit() {
    EnemyControllerBase* b = boss();
    until([&] { return !b->isProtected; }, 120);
    b->DecreaseLife();
  }
};

TEST(BossFight, TheGateClosesOnceTheMusicAndTheHeartsStartAndTheBlinkProtects) {
  Arena w;
  ASSERT_NO_FATAL_FAILURE(w.enter());
  EnemyBossBase* f = w.fight();
  EXPECT_TRUE(f->arenaClosed());
  EXPECT_TRUE(w.gate()->closed);
  // The camera stays in the arena: its left bound is the gate's left edge.
  EXPECT_NEAR(w.gm().mapBoundsMin, kGateX - 1, 0.01f);
  EXPECT_EQ(w.gm().MusicManager->GetAudioClip(), w.gm().MusicManager->BossMusic);
  EXPECT_TRUE(w.menus()->BossLivesGUI->activeSelf());
  EXPECT_EQ(w.heartsLit(), 3);

  // Out of view and back: the gate is not closed a second time.
  w.teleport({kGateX - 30, kGroundY + 0.1f});
  w.frames(30);
  w.gate()->resetGrating();
  w.teleport({kGateX + 25, kGroundY + 0.1f});
  w.frames(30);
  EXPECT_FALSE(w.gate()->closed);

  EnemyControllerBase* b = w.boss();
  b->DecreaseLife();
  EXPECT_TRUE(b->isProtected);
  // A stomp while it blinks does nothing to it.
  HeroTouch stomp;
  stomp.position = b->centre() + engine::Vec2{0, 1};
  stomp.width = 1;
  stomp.falling = true;
  EXPECT_EQ(b->touchedByHero(stomp), TouchOutcome::Nothing);
  EXPECT_EQ(b->lifes, 2);
  w.frames(2);
  EXPECT_EQ(w.heartsLit(), 2);
  ASSERT_TRUE(w.until([&] { return !b->isProtected; }, 120));
  stomp.position = b->centre() + engine::Vec2{0, 1};  // it walked on meanwhile
  EXPECT_EQ(b->touchedByHero(stomp), TouchOutcome::Bounce);
  EXPECT_EQ(b->lifes, 1);
}

// The blink after a hit shows the hurt frames, whatever the walk animation steps to meanwhile;
// once it is over the walk frames are back.
TEST(BossFight, ShowsItsHurtFramesThroughTheBlinkOnly) {
  Arena w;
  ASSERT_NO_FATAL_FAILURE(w.enter());
  EnemyControllerBase* b = w.boss();
  auto* r = b->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(b->hurtSprites.empty());
  const auto shows = [&](const EnemyControllerBase::Sprites& set) {
    return std::find(set.begin(), set.end(), r->sprite()) != set.end();
  };
  EXPECT_FALSE(shows(b->hurtSprites));
  b->DecreaseLife();
  EXPECT_TRUE(shows(b->hurtSprites));
  int steps = 0;
  while (b->isProtected && steps < 120) {
    w.frames(1);
    ++steps;
    ASSERT_TRUE(!b->isProtected || shows(b->hurtSprites)) << "frame " << steps;
  }
  ASSERT_FALSE(b->isProtected);
  EXPECT_GT(steps, 10);  // the walk animation stepped on during the blink
  EXPECT_TRUE(shows(b->walkSprites));
  w.frames(30);
  EXPECT_FALSE(shows(b->hurtSprites));
}

TEST(BossFight, NeverRemovedOffScreen) {
  Arena w;
  ASSERT_NO_FATAL_FAILURE(w.enter());
  const uint64_t id = w.boss()->gameObject().id();
  w.boss()->lifes = 2;
  w.teleport({16, kGroundY + 0.1f});
  w.frames(120);
  EXPECT_TRUE(w.alive(id));
}

enum class Death { Stomps, Shot, AtOnce };
struct DeathCase {
  Death death;
  const char* map;
  bool gameComplete;
};

class BossDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(BossDeath, MakesTheHeroSafeAtOnceAndFinishesTheLevelOnce3sLater) {
  const DeathCase& c = GetParam();
  Arena w(c.map);
  ASSERT_NO_FATAL_FAILURE(w.enter());
  EnemyControllerBase* b = w.boss();
  const uint64_t id = b->gameObject().id();
  switch (c.death) {
    case Death::Stomps:
      while (b->lifes > 0) w.hit();
      break;
    case Death::Shot:
      b->flipAfterDieByBullet = true;
      b->DieFlipVertical();
      break;
    case Death::AtOnce:
      b->DisableEnemy();
      break;
  }
  // Safe the moment it dies: nothing may kill the hero now.
  EXPECT_TRUE(w.hero()->isPlayerImmortal);
  w.hero()->Die(true);
  EXPECT_FALSE(w.hero()->isDead);

  w.frames(60 * 2);
  EXPECT_FALSE(w.hero()->levelFinished);
  // The boss's object is long gone (or going); the hand-off lives on.
  w.frames(60 * 2);
  EXPECT_FALSE(w.alive(id) && c.death == Death::AtOnce);
  EXPECT_TRUE(w.hero()->levelFinished);
  EXPECT_EQ(w.hero()->gameCompleted, c.gameComplete);
  // The level's result is counted and saved.
  ASSERT_NE(w.record(), nullptr);
  EXPECT_GE(w.record()->stars, 1);
  EXPECT_EQ(w.handOffs(), 1u);
  w.frames(60 * 4);
  EXPECT_EQ(w.handOffs(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Deaths, BossDeath,
                         ::testing::Values(DeathCase{Death::Stomps, "boss.tmj", false},
                                           DeathCase{Death::Shot, "boss.tmj", false},
                                           DeathCase{Death::AtOnce, "boss.tmj", false},
                                           DeathCase{Death::Stomps, "final_boss.tmj", true}));

TEST(BossFight, TheHerosDeathResetsTheFightWithTheBossStartingLives) {
  Arena w;
  ASSERT_NO_FATAL_FAILURE(w.enter());
  EnemyBossBase* f = w.fight();
  EnemyControllerBase* b = w.boss();
  w.hit();
  w.hit();
  ASSERT_EQ(b->lifes, 1);
  w.gm().checkpointPosition = {kGateX - 20, kGroundY + 1};
  w.hero()->Die(false);
  w.frames(10);
  w.hero()->reinstantiatePlayer();
  w.frames(2);
  EXPECT_EQ(b->lifes, 3);
  EXPECT_FALSE(b->started);
  EXPECT_FALSE(f->TimerStop);
  EXPECT_FALSE(w.gate()->closed);
  EXPECT_NEAR(b->gameObject().position().x, f->initPos.x, 0.1f);
  EXPECT_FALSE(w.menus()->BossLivesGUI->activeSelf());
  // Back in the arena the fight starts again, with three hearts.
  w.teleport({kGateX + 25, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return f->TimerStop; }, 120));
  w.frames(2);
  EXPECT_EQ(w.heartsLit(), 3);
}

}  // namespace
}  // namespace teko::enemytest
