// Ladders (snap, climb at 7, pause, leave at the top only above the anchor, every way off) and
// ropes (catch once until the hero may again, swing, jump off), on tests/devices/maps/ladder.tmj
// and the ladder tiles of pool.tmj.
#include <gtest/gtest.h>

#include "objects/LadderController.h"
#include "objects/RopeController.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/devices/DevicesWorld.h"

namespace teko::devicetest {
namespace {

using engine::key::Right;
using engine::key::Space;
using engine::key::Up;

constexpr float kLadderX = columnX(10);
constexpr float kLadderAnchorY = kGroundY + 8;  // the middle of a 16-unit ladder
constexpr float kLedgeY = kGroundY + 14;        // the one-way ledge it leads to
constexpr float kRopeX = columnX(24);

class Ladders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.ready());
    world.teleport({kLadderX - 0.6f, kGroundY + 0.05f});
    world.frames(10);
  }
  void startClimbing() {
    world.key(Up, true);
    world.frame();
    ASSERT_TRUE(world.hero()->isOnLadder);
  }
  DevicesWorld world{"ladder.tmj"};
};

TEST_F(Ladders, UpSnapsToTheLadderClimbsAt7AndLettingGoPauses) {
  PlayerController& h = *world.hero();
  ASSERT_TRUE(h.isTouchingLadder);
  startClimbing();
  EXPECT_FLOAT_EQ(world.heroAt().x, kLadderX);
  EXPECT_TRUE(h.isKinematic());
  EXPECT_FALSE(h.playerHead->activeSelf());
  world.frames(6);
  EXPECT_FLOAT_EQ(h.velocity().y, h.climbVelocity);
  EXPECT_FLOAT_EQ(h.climbVelocity, 7);
  const float y0 = world.heroAt().y;
  world.frames(30);
  EXPECT_NEAR(world.heroAt().y - y0, 3.5f, 0.3f);  // half a second at 7
  world.key(Up, false);
  world.frame();
  const float held = world.heroAt().y;
  world.frames(30);
  EXPECT_TRUE(h.isOnLadder);
  EXPECT_NEAR(world.heroAt().y, held, 0.15f);
  EXPECT_FLOAT_EQ(h.velocity().y, 0);
  // Up again goes on from there, without another snap.
  world.key(Up, true);
  world.frames(10);
  EXPECT_GT(world.heroAt().y, held + 0.5f);
  world.key(Up, false);
}

TEST_F(Ladders, TheClimbLeavesAtTheTopOntoTheLedge) {
  startClimbing();
  ASSERT_TRUE(world.until([&] { return !world.hero()->isOnLadder; }, 300));
  EXPECT_GT(world.heroAt().y, kLadderAnchorY);
  world.key(Up, false);
  world.frames(60);
  EXPECT_TRUE(world.hero()->isDynamic());
  EXPECT_TRUE(world.hero()->playerHead->activeSelf());
  EXPECT_NEAR(world.heroAt().y, kLedgeY, 0.1f);
  EXPECT_GT(world.hero()->feetContact, 0);
}

TEST_F(Ladders, DownFromTheLedgeClimbsDownAndLettingGoPauses) {
  world.teleport({kLadderX + 1.5f, kLedgeY + 0.1f});
  ASSERT_TRUE(world.until([&] { return world.hero()->feetContact > 0; }, 60));
  world.frames(5);
  ASSERT_TRUE(world.hero()->isTouchingLadder);
  world.key(engine::key::Down, true);
  world.frames(10);
  EXPECT_TRUE(world.hero()->isOnLadder);
  EXPECT_FLOAT_EQ(world.heroAt().x, kLadderX);
  EXPECT_FLOAT_EQ(world.hero()->velocity().y, -7);
  EXPECT_LT(world.heroAt().y, kLedgeY - 1);
  world.key(engine::key::Down, false);
  world.frame();
  const float held = world.heroAt().y;
  world.frames(20);
  EXPECT_NEAR(world.heroAt().y, held, 0.15f);
  // Down again goes on to the bottom, where the hero gets off onto the ground.
  world.key(engine::key::Down, true);
  ASSERT_TRUE(world.until([&] { return !world.hero()->isOnLadder; }, 300));
  world.key(engine::key::Down, false);
  ASSERT_TRUE(world.until([&] { return world.hero()->feetContact > 0; }, 120));
  EXPECT_NEAR(world.heroAt().y, kGroundY, 0.1f);
  EXPECT_TRUE(world.hero()->isDynamic());
}

TEST_F(Ladders, UpAboveTheAnchorDoesNotStartAClimb) {
  world.teleport({kLadderX, kLadderAnchorY + 2});
  world.hero()->rigid->setGravityScale(0);
  world.frames(3);
  ASSERT_TRUE(world.hero()->isTouchingLadder);
  world.hero()->setClimbingOnLadder(true);
  EXPECT_FALSE(world.hero()->isOnLadder);
  world.hero()->setClimbingOnLadder(false);  // down is allowed there
  EXPECT_TRUE(world.hero()->isOnLadder);
  EXPECT_EQ(world.hero()->ladderGoUp, -1);
}

TEST_F(Ladders, LeavingTheLaddersTriggerWhileClimbingEndsTheClimb) {
  startClimbing();
  world.frames(20);
  // Carried off sideways (a push, a platform): out of the ladder's trigger while climbing.
  world.hero()->gameObject().setPosition({kLadderX + 6, kGroundY + 3, 0});
  world.frames(5);
  PlayerController& h = *world.hero();
  EXPECT_FALSE(h.isOnLadder);
  EXPECT_FALSE(h.ladderMoveEnabled);
  EXPECT_TRUE(h.isDynamic());
  EXPECT_TRUE(h.playerHead->activeSelf());
  world.key(Up, false);
  // It falls to the ground and walks and jumps as usual.
  ASSERT_TRUE(world.until([&] { return h.feetContact > 0 && h.velocity().y == 0; }, 120));
  world.key(Right, true);
  world.frames(10);
  EXPECT_GT(h.velocity().x, 5);
  world.key(Right, false);
  world.press(Space);
  world.frames(3);
  EXPECT_GT(h.velocity().y, 5);
}

TEST_F(Ladders, AHeroWhoDiesOnALadderComesBackOffIt) {
  startClimbing();
  world.frames(30);
  world.key(Up, false);
  world.gm().checkpointReached = true;
  world.gm().checkpointPosition = {columnX(3), kGroundY + 0.1f};
  world.gm().checkpointLifes = 1;
  PlayerController& h = *world.hero();
  h.Die(true);
  EXPECT_FALSE(h.isOnLadder);
  EXPECT_FALSE(h.ladderMoveEnabled);
  world.frames(kUntilReviveOffer);
  ASSERT_TRUE(world.revive());
  world.frames(20);
  EXPECT_FALSE(h.isOnLadder);
  EXPECT_FALSE(h.isTouchingLadder);
  EXPECT_TRUE(h.isDynamic());
  EXPECT_TRUE(h.playerHead->activeSelf());
  ASSERT_TRUE(world.until([&] { return h.feetContact > 0; }, 120));
  EXPECT_NEAR(world.heroAt().y, kGroundY, 0.1f);
  world.key(Right, true);
  world.frames(10);
  EXPECT_GT(h.velocity().x, 5);
  world.key(Right, false);
}

TEST(LadderTiles, AColumnOfLadderTilesIsOneLadderAtItsMiddle) {
  DevicesWorld world{"pool.tmj"};
  ASSERT_TRUE(world.ready());
  auto ladders = world.all<LadderController>();
  ASSERT_EQ(ladders.size(), 1u);
  EXPECT_FLOAT_EQ(ladders[0]->gameObject().position().x, columnX(45));
  EXPECT_FLOAT_EQ(ladders[0]->gameObject().position().y, kGroundY + 4);
  EXPECT_FLOAT_EQ(ladders[0]->height, 8);
  // The tiles draw it; the object only climbs.
  EXPECT_FALSE(ladders[0]->spriteRenderer->enabled());
  world.teleport({columnX(45), kGroundY + 0.05f});
  world.frames(5);
  world.key(Up, true);
  world.frame();
  EXPECT_TRUE(world.hero()->isOnLadder);
  EXPECT_FLOAT_EQ(world.heroAt().x, columnX(45));
  world.key(Up, false);
}

// ---- Ropes --------------------------------------------------------------------------------

class Ropes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.ready());
    rope = world.first<RopeController>();
    ASSERT_NE(rope, nullptr);
  }
  // The hero's hands against the rope's third segment.
  void reachForTheRope() {
    world.teleport({kRopeX - 0.3f, rope->ropePieces[2]->position().y - 1.8f});
    world.hero()->rigid->setGravityScale(0);
  }
  DevicesWorld world{"ladder.tmj"};
  RopeController* rope = nullptr;
};

TEST_F(Ropes, TheRopeHangsItsSegmentsOneHeightApartAndKnowsThem) {
  ASSERT_EQ(rope->ropePieces.size(), 7u);
  const float top = rope->ropePieces[0]->position().y;
  EXPECT_NEAR(rope->ropePieces[4]->position().y, top - 4 * rope->spriteHeight, 0.05f);
  EXPECT_EQ(rope->getPiecePosition(rope->ropePieces[2]), 3);
  EXPECT_EQ(rope->getPiecePosition(&world.hero()->gameObject()), -1);
  EXPECT_TRUE(rope->checkIfContainsPiece(rope->ropePieces[6]));
  EXPECT_EQ(rope->ropePieces[6]->tag(), "RopeLast");
}

TEST_F(Ropes, CatchSwingAndJumpOffAndNoCatchAgainForHalfASecond) {
  PlayerController& h = *world.hero();
  reachForTheRope();
  ASSERT_TRUE(world.until([&] { return h.isOnRope; }, 30));
  EXPECT_EQ(h.ropeLength, rope->getPiecePosition(rope->ropePieces[2]));
  world.frames(5);
  EXPECT_TRUE(h.isKinematic());
  // Holding a direction swings the rope (and the hero with it).
  const float x0 = h.ropeJointObject->position().x;
  world.key(Right, true);
  float furthest = x0;
  for (int i = 0; i < 90; ++i) {
    world.frame();
    furthest = std::max(furthest, h.ropeJointObject->position().x);
  }
  EXPECT_GT(furthest, x0 + 0.5f);
  // Walking right hangs the hero on the rope's left, facing it.
  EXPECT_LT(world.heroAt().x, h.ropeJointObject->position().x);
  EXPECT_TRUE(h.isOnRope);
  // A jump lets go, as from the ground.
  world.key(Space, true);
  world.frame();
  world.key(Space, false);
  EXPECT_FALSE(h.isOnRope);
  EXPECT_EQ(h.gameObject().parent(), h.parent);
  EXPECT_TRUE(h.isDynamic());
  EXPECT_GT(h.velocity().y, 15);
  EXPECT_FALSE(h.canCatchRope);
  // Straight back onto the rope within the half second: not caught.
  world.frames(3);
  reachForTheRope();
  world.frames(10);
  EXPECT_FALSE(h.isOnRope);
  // After it: caught again.
  world.frames(30);
  EXPECT_TRUE(h.canCatchRope);
  world.teleport({kRopeX + 5, kGroundY + 1});
  world.frames(5);
  reachForTheRope();
  EXPECT_TRUE(world.until([&] { return h.isOnRope; }, 30));
  world.key(Right, false);
}

TEST_F(Ropes, DyingOnARopeLetsGo) {
  PlayerController& h = *world.hero();
  reachForTheRope();
  ASSERT_TRUE(world.until([&] { return h.isOnRope; }, 30));
  h.Die(true);
  EXPECT_FALSE(h.isOnRope);
  EXPECT_EQ(h.gameObject().parent(), h.parent);
}

}  // namespace
}  // namespace teko::devicetest
