// The hero's movement in a real engine: jump profile, double jump, walls, slopes, ledges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PlayerWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko::test {
namespace {

namespace key = engine::key;

// A long flat floor whose top is at y = 4.
const std::vector<std::string> kFlat = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##############################", "##############################",
};

struct JumpRecord {
  float peak = 0;              // highest point above the take-off
  float riseTime1to6 = 0;      // seconds from 1 to 6 units above the take-off
  float slowestBelow65 = 1e9;  // smallest upward speed seen while less than 6.5 units up
  float vyAt9 = 0;             // upward speed 9 units up (held jump only)
};

// Presses jump and holds it for `holdFrames` (0 = one-frame tap), recording the rise.
JumpRecord recordJump(PlayerWorld& w, int holdFrames) {
  JumpRecord r;
  float y0 = w.y();
  w.key(key::Space, true);
  int frame = 0;
  double t1 = -1, t6 = -1;
  bool released = false;
  bool seen9 = false;
  for (; frame < 180; ++frame) {
    w.frame();
    if (!released && frame >= holdFrames) {
      w.key(key::Space, false);
      released = true;
    }
    float h = w.y() - y0;
    double now = w.engine().time().time;
    r.peak = std::max(r.peak, h);
    if (t1 < 0 && h >= 1) t1 = now;
    if (t6 < 0 && h >= 6) t6 = now;
    if (frame > 1 && h > 0.3f && h < 6.5f && w.vy() > 0)
      r.slowestBelow65 = std::min(r.slowestBelow65, w.vy());
    if (!seen9 && h >= 9) {
      seen9 = true;
      r.vyAt9 = w.vy();
    }
    if (frame > 5 && w.hero->feetContact > 0) break;
  }
  if (t1 >= 0 && t6 >= 0) r.riseTime1to6 = float(t6 - t1);
  return r;
}

TEST(HeroJump, HeldJumpRisesAtFullSpeedForSevenUnitsThenSlows) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  JumpRecord held = recordJump(w, 60);
  // 5 units at 20 units/s take a quarter second.
  EXPECT_NEAR(held.riseTime1to6, 0.25f, 0.04f);
  EXPECT_GT(held.slowestBelow65, 18.f);
  // Past 7 units the boost ends and gravity takes over.
  EXPECT_LT(held.vyAt9, 15.f);
  EXPECT_GT(held.peak, 9.f);
  EXPECT_LT(held.peak, 16.f);
}

TEST(HeroJump, TapGivesALowerJump) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  float tapPeak = recordJump(w, 0).peak;
  ASSERT_TRUE(w.settle());
  float heldPeak = recordJump(w, 60).peak;
  EXPECT_GT(tapPeak, 2.f);
  EXPECT_LT(tapPeak, 7.f);
  EXPECT_GT(heldPeak, tapPeak + 3.f);
}

TEST(HeroJump, DoubleJumpAfterATapButNotAfterALongPress) {
  struct Case {
    const char* name;
    int firstHoldFrames;
    bool doubleJumps;
  };
  for (Case c :
       {Case{"tap", 1, true}, Case{"held 0.2 s", 12, true}, Case{"held 0.42 s", 25, false}}) {
    SCOPED_TRACE(c.name);
    PlayerWorld w(kFlat, {20, 4});
    ASSERT_TRUE(w.settle());
    w.key(key::Space, true);
    w.frames(c.firstHoldFrames);
    w.key(key::Space, false);
    w.frames(4);
    ASSERT_EQ(w.hero->feetContact, 0);
    ASSERT_EQ(w.hero->jumpCount, 1);
    float before = w.vy();
    w.key(key::Space, true);
    w.frames(2);
    if (c.doubleJumps) {
      EXPECT_EQ(w.hero->jumpCount, 2);
      EXPECT_NEAR(w.vy(), 20.f, 0.7f);
    } else {
      EXPECT_EQ(w.hero->jumpCount, 1);
      EXPECT_LT(w.vy(), before);
    }
    w.key(key::Space, false);
    w.frames(2);
  }
}

TEST(HeroJump, DoubleJumpBoostLastsTwoUnits) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  w.tap(key::Space);
  w.frames(8);
  w.key(key::Space, true);
  w.frame();
  float start = w.hero->jumpStart;
  float fullSpeedUntil = 0;
  for (int i = 0; i < 40; ++i) {
    w.frame();
    if (w.vy() > 19.f) fullSpeedUntil = w.y() - start;
  }
  EXPECT_EQ(w.hero->jumpCount, 2);
  EXPECT_GT(fullSpeedUntil, 1.2f);
  EXPECT_LT(fullSpeedUntil, 2.6f);
}

TEST(HeroWalk, WallStopsTheHeroAndTheSpeedComesBackWhenItIsGone) {
  engine::GameObject* wall = nullptr;
  PlayerWorld w(kFlat, {20, 4}, [&](engine::Scene& s) {
    engine::GameObject& o = s.createObject("Wall");
    o.setTag(std::string(Tags::Physics));
    o.setPosition({30, 8, 0});
    o.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 8});
    wall = &o;
  });
  ASSERT_TRUE(w.settle());
  w.key(key::Right, true);
  w.frames(30);
  EXPECT_NEAR(w.vx(), dragged(11), 0.01f);
  w.frames(60);
  // Pressed against the wall: the hero stands at its face with no speed left.
  float halfBody = w.hero->coll->bounds().w / 2;
  EXPECT_NEAR(w.x(), 29.f - halfBody, 0.1f);
  EXPECT_LT(std::abs(w.vx()), 1.f);
  wall->getComponent<engine::BoxCollider2D>()->setEnabled(false);
  float x0 = w.x();
  w.frames(30);
  EXPECT_NEAR(w.vx(), dragged(11), 0.01f);
  EXPECT_NEAR(w.x() - x0, dragged(11) * 0.5f, 0.4f);
}

// A 45-degree hill: up from x = 8 to 16, a top from 16 to 24, down to 32.
const std::vector<std::string> kHill = {
    "....................", "....................", "....................",
    "........####........", ".......######.......", "......########......",
    ".....##########.....", "####################", "####################",
};

std::vector<std::string> hillWithSlopes() {
  std::vector<std::string> rows = kHill;
  // Replace the stair edges by slopes.
  rows[3][7] = '/';
  rows[4][6] = '/';
  rows[5][5] = '/';
  rows[6][4] = '/';
  rows[3][12] = '\\';
  rows[4][13] = '\\';
  rows[5][14] = '\\';
  rows[6][15] = '\\';
  return rows;
}

TEST(HeroSlope, StandingStillOnASlopeDoesNotSlide) {
  PlayerWorld w(hillWithSlopes(), {11, 10});
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.hero->isOnSlope);
  float x0 = w.x(), y0 = w.y();
  w.frames(120);
  EXPECT_NEAR(w.x(), x0, 0.02f);
  EXPECT_NEAR(w.y(), y0, 0.02f);
  EXPECT_TRUE(w.hero->isOnSlope);
}

TEST(HeroSlope, OnASlopeTheDrawnFeetStandOnItAndOnFlatGroundOnTheFeetLine) {
  PlayerWorld w(hillWithSlopes(), {11, 10});
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.hero->isOnSlope);
  auto groundUnderMiddle = [&] {
    auto hit = engine::Physics2D::raycast({w.x(), w.y() + 2}, {0, -1}, 6,
                                          engine::layerBit(engine::layer::Default));
    return hit ? hit->point.y : -100.f;
  };
  const float drawn = w.hero->spriteObject->position().y;
  EXPECT_LT(drawn, w.y() - 0.3f);  // lowered: the body stands on its uphill corner
  EXPECT_NEAR(drawn, groundUnderMiddle(), 0.05f);
  // Up onto the hill's flat top: the sprite is back on the feet line.
  w.key(key::Right, true);
  w.frames(60);
  w.key(key::Right, false);
  ASSERT_TRUE(w.settle());
  ASSERT_FALSE(w.hero->isOnSlope);
  EXPECT_FLOAT_EQ(w.hero->spriteObject->position().y, w.y());
}

TEST(HeroSlope, WalkingDownASlopeSticksToIt) {
  // From the hill's top, walk right down the falling side.
  PlayerWorld w(hillWithSlopes(), {20, 14});
  ASSERT_TRUE(w.settle());
  w.key(key::Right, true);
  int airborne = 0, onSlopeFrames = 0;
  float minVy = 0;
  for (int i = 0; i < 70; ++i) {
    w.frame();
    if (w.x() > 25 && w.x() < 31) {
      if (w.hero->feetContact == 0) ++airborne;
      if (w.hero->isOnSlope) {
        ++onSlopeFrames;
        minVy = std::min(minVy, w.vy());
      }
    }
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_GT(onSlopeFrames, 10);
  EXPECT_LT(minVy, -9.f);
  EXPECT_GT(w.x(), 32.f);
}

TEST(HeroSlope, OverTheCrestAndDownTheHeroKeepsWalkingFrames) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "walking");
    PlayerWorld w(hillWithSlopes(), {20, 14});
    ASSERT_TRUE(w.settle());
    const engine::Sprite* jump = w.hero->frameSprite(w.hero->jumpFrames, 0);
    ASSERT_NE(jump, nullptr);
    if (running) w.key(key::Z, true);
    w.key(key::Right, true);
    int jumpFrames = 0;
    w.frames(90, [&] {
      if (w.x() < 32 && w.hero->render->sprite() == jump) ++jumpFrames;
    });
    EXPECT_GT(w.x(), 32.f);
    EXPECT_EQ(jumpFrames, 0);
  }
}

TEST(HeroSlope, WalkingUpASlopeClimbsIt) {
  PlayerWorld w(hillWithSlopes(), {4, 4});
  ASSERT_TRUE(w.settle());
  w.key(key::Right, true);
  w.frames(90);
  EXPECT_GT(w.x(), 17.f);
  EXPECT_NEAR(w.y(), 12.f, 0.3f);
}

TEST(HeroSlope, LandingOnAnUpSlopeWhileWalkingUpItGoesOnUpIt) {
  struct Case {
    const char* name;
    bool running;
    int jumpHeld;  // frames Space is held
  };
  for (Case c : {Case{"walking, a hop", false, 8}, Case{"walking, a high jump", false, 25},
                 Case{"running, a hop", true, 8}, Case{"running, a higher hop", true, 12}}) {
    SCOPED_TRACE(c.name);
    PlayerWorld w(hillWithSlopes(), {2, 4});
    ASSERT_TRUE(w.settle());
    if (c.running) w.key(key::Z, true);
    w.key(key::Right, true);
    w.frames(4);
    w.key(key::Space, true);
    w.frames(c.jumpHeld);
    w.key(key::Space, false);
    float minVx = 100, lastX = w.x();
    bool steppedBack = false, landedOnSlope = false;
    w.frames(90, [&] {
      minVx = std::min(minVx, w.vx());
      steppedBack = steppedBack || w.x() < lastX - 0.001f;
      lastX = w.x();
      // The feet count on the slope, which ends the jump (a new one may start from there).
      if (w.x() > 8 && w.x() < 16 && w.hero->feetContact > 0 && w.hero->jumpCount == 0)
        landedOnSlope = true;
    });
    EXPECT_GE(minVx, 0.f);
    EXPECT_FALSE(steppedBack);
    EXPECT_TRUE(landedOnSlope);
    EXPECT_GT(w.x(), 17.f);  // over the slope onto the hill's top
  }
}

// A ledge at x = 24: floor top at y = 8 on the left, far below on the right.
const std::vector<std::string> kLedge = {
    "..........................", "..........................", "..........................",
    "..........................", "..........................", "..........................",
    "############..............", "############..............", "##########################",
};

TEST(HeroLedge, RunningOffALedgeHopsButWalkingOffDoesNot) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "walking");
    PlayerWorld w(kLedge, {6, 6});
    ASSERT_TRUE(w.settle());
    if (running) w.key(key::Z, true);
    w.key(key::Right, true);
    float hop = -100;
    bool left = false;
    for (int i = 0; i < 150 && !left; ++i) {
      w.frame();
      if (w.x() > 24 && w.hero->feetContact == 0) {
        left = true;
        hop = w.vy();
      }
    }
    ASSERT_TRUE(left);
    if (running) {
      EXPECT_NEAR(w.vx(), dragged(18), 0.01f);
      EXPECT_NEAR(hop, 3.8f, 0.7f);
    } else {
      EXPECT_LE(hop, 0.01f);
    }
  }
}

// A one-way platform from x = 16 to 30 with its top at y = 8, over a floor whose top is at 4.
const std::vector<std::string> kOneWay = {
    "..............................", "..............................",
    "..............................", "..............................",
    "........=======...............", "..............................",
    "##############################", "##############################",
};

TEST(HeroOneWay, JumpingUpThroughAPlatformKeepsTheDoubleJumpAndLandsOnIt) {
  PlayerWorld w(kOneWay, {22, 4});
  ASSERT_TRUE(w.settle());
  int dust = 0;
  auto countDust = [&] {
    for (auto& o : w.engine().scene().roots())
      if (o->name().find("WalkSmoke") != std::string::npos && o->position().y > 6) ++dust;
  };
  // A short press (double jump still allowed) carries the feet up through the platform.
  w.key(key::Space, true);
  w.frames(12, countDust);
  w.key(key::Space, false);
  bool above = false;
  for (int i = 0; i < 40 && w.vy() > 3; ++i) {
    w.frame();
    countDust();
    if (w.y() > 8.5f) above = true;
    EXPECT_EQ(w.hero->feetContact, 0) << "frame " << i << " y " << w.y();
    EXPECT_EQ(w.hero->jumpCount, 1) << "frame " << i << " y " << w.y();
  }
  ASSERT_TRUE(above);
  EXPECT_EQ(dust, 0);  // no landing puff in mid-air
  w.key(key::Space, true);
  w.frames(2);
  EXPECT_EQ(w.hero->jumpCount, 2);
  EXPECT_NEAR(w.vy(), 20.f, 0.7f);
  w.key(key::Space, false);
  // Coming down, the platform holds the hero.
  ASSERT_TRUE(w.settle(240));
  EXPECT_NEAR(w.y(), 8.f, 0.05f);
  EXPECT_EQ(w.hero->jumpCount, 0);
}

TEST(HeroFacing, WalkingLeftTurnsTheHeroAbout) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  EXPECT_FALSE(w.hero->isFlipped());
  w.key(key::Left, true);
  w.frames(10);
  EXPECT_TRUE(w.hero->isFlipped());
  EXPECT_FLOAT_EQ(w.hero->gameObject().localEulerAngles().y, 180.f);
  EXPECT_NEAR(w.vx(), -dragged(11), 0.01f);
  w.key(key::Left, false);
  w.frames(2);
  EXPECT_FLOAT_EQ(w.vx(), 0.f);
  EXPECT_TRUE(w.hero->isFlipped());
}

TEST(HeroWalk, WalkAnimationCyclesAllButTheLastWalkSprite) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  std::set<const engine::Sprite*> shown;
  w.key(key::Right, true);
  w.frames(60, [&] { shown.insert(w.hero->render->sprite()); });
  const auto& walk = w.hero->walkFrames[0].array;
  ASSERT_GE(walk.size(), 3u);
  for (size_t i = 0; i + 1 < walk.size(); ++i) EXPECT_TRUE(shown.count(walk[i])) << i;
  EXPECT_FALSE(shown.count(walk.back()));
}

}  // namespace
}  // namespace teko::test

namespace teko::test {
namespace {

TEST(HeroWater, SwimmingKeepsItsLighterGravityOnTheGround) {
  PlayerWorld w(kFlat, {20, 4});
  ASSERT_TRUE(w.settle());
  w.hero->setSwimming(true);
  w.frames(10);
  EXPECT_TRUE(w.hero->isSwimming);
  EXPECT_FLOAT_EQ(w.hero->rigid->gravityScale(), PlayerController::kSwimGravityScale);
  EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocitySwimSlow);
  w.hero->setSwimming(false);
  w.frames(2);
  EXPECT_FLOAT_EQ(w.hero->rigid->gravityScale(), 1.f);
  EXPECT_FLOAT_EQ(w.hero->moveVelocity, w.hero->moveVelocitySlow);
}

TEST(HeroFrames, AStoredHeroIndexOutOfRangeShowsTheFirstHero) {
  struct Case {
    int index;
    int shownHero;  // 1-based, as the per-hero sets are named
  };
  for (Case c : {Case{0, 1}, Case{3, 4}, Case{7, 1}, Case{-2, 1}}) {
    SCOPED_TRACE(c.index);
    PlayerWorld w(kFlat, {20, 4},
                  [&](engine::Scene&) { engine::prefs().setInt("USED_CHARACTER_INDEX", c.index); });
    const PlayerController::FrameSet* sets[] = {&w.hero->idleFrames_1, &w.hero->idleFrames_2,
                                                &w.hero->idleFrames_3, &w.hero->idleFrames_4};
    EXPECT_EQ(w.hero->render->sprite(), w.hero->frameSprite(*sets[c.shownHero - 1], 0));
  }
}

}  // namespace
}  // namespace teko::test

namespace teko::test {
namespace {

TEST(HeroFall, LongFallGainsGravityAndTheExtraPullEveryStepWithoutCap) {
  // A deep shaft: the floor is 80 units down.
  std::vector<std::string> rows(44, "..........");
  rows.push_back("##########");
  PlayerWorld w(rows, {10, 86});
  float lastVy = 0;
  uint64_t lastStep = 0;
  float perStep = 0;
  int samples = 0;
  // 45 frames: the physics engine moves a body at most 2 units a step (100 units/s), which the
  // fall would pass soon after.
  for (int i = 0; i < 45; ++i) {
    w.frame();
    uint64_t step = w.engine().time().fixedStepCount;
    float vy = w.vy();
    if (i > 2 && step > lastStep && vy < 0 && lastVy < 0) {
      perStep += (lastVy - vy) / float(step - lastStep);
      ++samples;
    }
    lastVy = vy;
    lastStep = step;
  }
  ASSERT_GT(samples, 25);
  // Gravity 30 units/s^2 is 0.6 a step; the hero adds 1.5.
  EXPECT_NEAR(perStep / float(samples), 2.1f, 0.01f);
  EXPECT_LT(w.vy(), -75.f);
  EXPECT_EQ(w.hero->feetContact, 0);
}

}  // namespace
}  // namespace teko::test
