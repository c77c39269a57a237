// How an enemy walks: activation near the hero, turning at ledges, walls and other enemies,
// walking off a ledge when allowed; and the shell: stunned, woken, kicked, sliding.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

// The arena: the ledge's edge at x 69 (the gap is 6 wide), the wall's left face at x 109.
constexpr float kLedgeX = 69;
constexpr float kWallX = 109;

TEST(EnemyWalking, WaitsFarFromTheHeroAndWalksTowardsItWhenNear) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& far = w.spawn("Walker", kHeroStartX + 60);
  auto& near = w.spawn("Walker", kHeroStartX + 10);
  w.frames(30);
  EXPECT_FALSE(far.started);
  EXPECT_NEAR(xOf(far), kHeroStartX + 60, 0.01f);
  EXPECT_TRUE(near.started);
  EXPECT_LT(xOf(near), kHeroStartX + 10 - 1);  // towards the hero (on its left)
  w.teleport({kHeroStartX + 45, kGroundY + 0.1f});
  EXPECT_TRUE(w.until([&] { return far.started; }, 10));
}

TEST(EnemyWalking, TurnsAtALedgeUnlessItMayFallDown) {
  for (bool mayFall : {false, true}) {
    SCOPED_TRACE(mayFall ? "canFallDownFromGround" : "turns at ledges");
    EnemyWorld w;
    ASSERT_TRUE(w.ready());
    w.teleport({kLedgeX - 20, kGroundY + 0.1f});  // near enough to wake it, on its left
    auto& e = w.spawn("Walker", kLedgeX - 3);
    e.canFallDownFromGround = mayFall;
    e.flipToPlayer = false;  // it walks left... then it is turned to the right:
    e.setFlipped(true);
    float maxX = 0, minY = 100;
    for (int i = 0; i < 180; ++i) {
      w.frame();
      if (!w.alive(e.gameObject().id())) break;
      maxX = std::max(maxX, xOf(e));
      minY = std::min(minY, e.gameObject().position().y);
    }
    if (mayFall) {
      EXPECT_GT(maxX, kLedgeX);
      EXPECT_LT(minY, kGroundY);  // down the gap
    } else {
      EXPECT_LT(maxX, kLedgeX);  // its front corner found no ground: it turned back
      EXPECT_GT(minY, kGroundY);
      EXPECT_FALSE(e.isFlipped());  // walking left again
    }
  }
}

// The furthest right `e` gets in `frames` frames.
float furthestRightIn(EnemyWorld& w, const EnemyControllerBase& e, int frames) {
  float maxX = xOf(e);
  for (int i = 0; i < frames; ++i) {
    w.frame();
    maxX = std::max(maxX, xOf(e));
  }
  return maxX;
}

TEST(EnemyWalking, TurnsAtAWall) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kWallX - 25, kGroundY + 0.1f});
  auto& e = w.spawn("Walker", kWallX - 4);
  e.flipToPlayer = false;
  e.setFlipped(true);
  const float maxX = furthestRightIn(w, e, 120);
  EXPECT_LT(maxX, kWallX);
  EXPECT_GT(maxX, kWallX - 1.5f);  // it got to the wall first
  EXPECT_FALSE(e.isFlipped());
}

// A solid trap (a spike strip tagged "Trap") laid over the gap: the walker does not step on it.
TEST(EnemyWalking, TurnsInFrontOfATrap) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  engine::GameObject& trap = w.engine().scene().createObject("Spikes");
  trap.setTag(std::string(Tags::Trap));
  trap.setLayer(engine::layer::Default);
  trap.setPosition({kLedgeX + 3, kGroundY - 0.6f, 0});  // a little lower: no seam to catch on
  trap.addComponent<engine::BoxCollider2D>(engine::Vec2{6, 1});
  w.teleport({kLedgeX - 20, kGroundY + 0.1f});
  auto& e = w.spawn("Walker", kLedgeX - 3);
  e.flipToPlayer = false;
  e.setFlipped(true);
  const float maxX = furthestRightIn(w, e, 120);
  EXPECT_LT(maxX, kLedgeX);
  EXPECT_FALSE(e.isFlipped());
}

TEST(EnemyWalking, TwoWalkersThatMeetTurnBack) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& a = w.spawn("Walker", kHeroStartX + 14);
  auto& b = w.spawn("Walker", kHeroStartX + 22);
  a.flipToPlayer = b.flipToPlayer = false;
  a.setFlipped(true);  // a walks right, b left: they meet halfway
  float gap = 100;
  for (int i = 0; i < 150; ++i) {
    w.frame();
    gap = std::min(gap, xOf(b) - xOf(a));
  }
  EXPECT_GT(gap, 1.4f);  // they never pass through each other
  EXPECT_FALSE(a.isFlipped());
  EXPECT_TRUE(b.isFlipped());
  EXPECT_GT(xOf(b) - xOf(a), 4);  // walking apart
}

// Drops the hero onto a fresh shell walker: true once it rests as a shell with one life.
bool stompIntoAShell(EnemyWorld& w, const EnemyControllerBase& e) {
  w.frames(2);
  w.teleport({xOf(e), kGroundY + 4});
  return w.until([&] { return e.paused && e.lifes == 1; }, 60);
}

TEST(EnemyShell, AStompStunsItItWakesAfterFiveSecondsWithTwoLives) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& e = w.spawn("ShellWalker", kHeroStartX + 8);
  ASSERT_TRUE(stompIntoAShell(w, e));
  EXPECT_EQ(e.GetRenderer()->sprite(), e.dieSprites[0]);  // the shell
  w.teleport({kHeroStartX, kGroundY + 0.1f});
  const float shellX = xOf(e);
  w.frames(int(4.8 * 60));
  EXPECT_TRUE(e.paused);
  EXPECT_NEAR(xOf(e), shellX, 0.01f);
  w.frames(int(0.4 * 60));
  EXPECT_FALSE(e.paused);
  EXPECT_EQ(e.lifes, 2);
  EXPECT_TRUE(w.until([&] { return std::abs(xOf(e) - shellX) > 0.5f; }, 60));  // walking
}

TEST(EnemyShell, AKickedShellSlidesAndKillsTheWalkerItMeets) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  auto& shell = w.spawn("ShellWalker", kHeroStartX + 8);
  ASSERT_TRUE(stompIntoAShell(w, shell));
  w.teleport({kHeroStartX, kGroundY + 0.1f});
  w.frames(30);
  auto& walker = w.spawn("Walker", kHeroStartX + 24);
  // The hero walks into the resting shell from its left: a kick, no harm.
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return shell.isSliding; }, 120));
  w.key(engine::key::Right, false);
  EXPECT_TRUE(shell.isFlipped());  // sliding away from the hero, to the right
  EXPECT_EQ(w.hero()->lifes, 1);
  EXPECT_FALSE(w.hero()->isDead);
  EXPECT_TRUE(w.until([&] { return walker.isDead(); }, 120));
  EXPECT_FALSE(shell.isDead());
  EXPECT_TRUE(shell.isSliding);
}

TEST(EnemyShell, TwoSlidingShellsThatMeetBothDie) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& a = w.spawn("ShellWalker", kHeroStartX + 10);
  auto& b = w.spawn("ShellWalker", kHeroStartX + 30);
  w.frames(2);
  a.DecreaseLife();
  b.DecreaseLife();
  w.frames(2);
  a.Slide(false);
  b.Slide(true);
  EXPECT_TRUE(w.until([&] { return a.isDead() && b.isDead(); }, 90));
}

TEST(EnemyShell, ASlidingShellMeetingAnUnkillableEnemyDies) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  auto& shell = w.spawn("ShellWalker", kHeroStartX + 10);
  auto& ball = w.spawn("CannonBall", kHeroStartX + 24, 1);
  w.frames(2);
  shell.DecreaseLife();
  w.frames(2);
  shell.Slide(false);
  EXPECT_TRUE(w.until([&] { return shell.isDead(); }, 90));
  EXPECT_FALSE(ball.isDead());
}

// A sliding shell slows to its water speed inside water (a trigger tagged "Water", as each of a
// water area's segments is) and speeds up again once out of it; one kicked in water starts slow.
TEST(EnemyShell, SlidesAtItsWaterSpeedInsideWater) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({kHeroStartX + 2, kGroundY + 0.1f});
  engine::GameObject& water = w.engine().scene().createObject("WaterSegment");
  water.setTag(std::string(Tags::Water));
  water.setLayer(engine::layer::Water);
  water.setPosition({kHeroStartX + 14, kGroundY + 1, 0});
  water.addComponent<engine::BoxCollider2D>(engine::Vec2{6, 4}, engine::Vec2{}, true);
  auto& shell = w.spawn("ShellWalker", kHeroStartX + 5);
  const uint64_t id = shell.gameObject().id();
  w.frames(2);
  shell.DecreaseLife();
  w.frames(2);
  shell.Slide(false);
  auto speedAt = [&](float x) {
    EXPECT_TRUE(w.until([&] { return !w.alive(id) || shell.gameObject().position().x >= x; }, 120));
    if (!w.alive(id)) {
      ADD_FAILURE() << "the shell is gone before x " << x;
      return 0.f;
    }
    w.frames(1);
    return std::abs(shell.getComponent<engine::Rigidbody2D>()->velocity().x);
  };
  EXPECT_NEAR(speedAt(kHeroStartX + 8), shell.slideVelocityNormal, 0.5f);
  EXPECT_NEAR(speedAt(kHeroStartX + 14), shell.slideVelocityWater, 0.5f);
  EXPECT_NEAR(speedAt(kHeroStartX + 21), shell.slideVelocityNormal, 0.5f);

  auto& wet = w.spawn("ShellWalker", kHeroStartX + 14);
  w.frames(2);
  wet.DecreaseLife();
  w.frames(2);
  ASSERT_TRUE(wet.inWater());
  wet.Slide(true);
  w.frames(2);
  EXPECT_NEAR(std::abs(wet.getComponent<engine::Rigidbody2D>()->velocity().x),
              wet.slideVelocityWater, 0.5f);
}

}  // namespace
}  // namespace teko::enemytest
