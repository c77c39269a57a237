// The traps the hero meets on the real engine: every hurting hazard hurts and none can be
// killed; the falling block drops when the hero walks below it, once, and stays as ground;
// spikes that give way to an obstacle come back when it leaves; the knife gate opens.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyFallingBlock.h"
#include "enemies/EnemyObstacle.h"
#include "enemies/RoundKnifeObstacle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/hazards/HazardWorld.h"

namespace teko::hazardtest {
namespace {

struct HurtCase {
  const char* name;
  engine::Vec2 at;             // where it is placed, from the hero's start on the ground
  engine::Vec2 touch;          // where the hero is put to touch it, from the same point
  const char* part = nullptr;  // or: put the hero at this (moving) child, `touch` from it
};

class Hurts : public ::testing::TestWithParam<HurtCase> {};

TEST_P(Hurts, TheHeroTouchingItDiesAndItStays) {
  const HurtCase c = GetParam();
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 origin{kHeroStartX, kGroundY};
  auto& o = w.place(c.name, origin + c.at);
  const uint64_t id = o.id();
  w.frames(40);  // awake, grown, live
  engine::GameObject* part = c.part ? o.findChild(c.part) : nullptr;
  w.teleport((part ? part->position().xy() : origin) + c.touch);
  EXPECT_TRUE(w.until([&] { return w.hero()->isDead; }, 30));
  ASSERT_TRUE(w.alive(id));
  for (auto* e : o.getComponentsInChildren<EnemyControllerBase>(true)) EXPECT_FALSE(e->isDead());
}

INSTANTIATE_TEST_SUITE_P(Hazards, Hurts,
                         ::testing::Values(HurtCase{"Saw", {8, 3}, {8, 2.5f}},
                                           HurtCase{"SawSmall", {8, 2}, {8, 1.5f}},
                                           HurtCase{"SpikeBall", {8, 1}, {8, 0.5f}},
                                           HurtCase{"ElectricBarrier", {8, 2}, {8, 1.2f}},
                                           HurtCase{"Chain", {8, 10}, {0, -0.5f}, "Ball"},
                                           HurtCase{"FireJet", {8, 0.5f}, {8, 3}},
                                           HurtCase{"PunchingGlove", {8, 1}, {8, 0.2f}},
                                           HurtCase{"KnifeGate", {8, 2}, {7.6f, 0.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct DropCase {
  const char* what;
  engine::Vec2 block;  // from the hero
  bool drops;
};

class FallingBlock : public ::testing::TestWithParam<DropCase> {};

TEST_P(FallingBlock, DropsOnlyWhenTheHeroIsBelowItAndNear) {
  const DropCase c = GetParam();
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 hero = w.hero()->gameObject().position().xy();
  auto& o = w.place("FallingBlock", hero + c.block);
  w.frames(30);
  EXPECT_EQ(o.getComponent<EnemyFallingBlock>()->dropped(), c.drops);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallingBlock,
                         ::testing::Values(DropCase{"right_above", {0, 6}, true},
                                           DropCase{"four_aside", {3.9f, 6}, true},
                                           DropCase{"too_far_aside", {4.5f, 6}, false},
                                           DropCase{"beside_below", {2, -1}, false},
                                           DropCase{"twenty_one_up", {0, 21}, false},
                                           DropCase{"twenty_up", {0, 20.5f}, true}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(FallingBlock, DropsOnceLandsAsGroundAndStaysWhenItLeavesTheScreen) {
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  const float standingY = w.hero()->gameObject().position().y;  // on the ground
  const float x = kHeroStartX + 6, top = kGroundY + 12;
  auto& o = w.place("FallingBlock", {x, top});
  auto* block = o.getComponent<EnemyFallingBlock>();
  auto* body = o.getComponent<engine::Rigidbody2D>();
  const uint64_t id = o.id();
  w.frames(5);
  EXPECT_FALSE(block->dropped());
  // The hero walks under it.
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return block->dropped(); }, 120));
  w.key(engine::key::Right, false);
  // One impulse: falling from it under gravity alone, not kicked again on every frame.
  w.frames(6);
  EXPECT_GT(body->velocity().y, -20 - 30 * 0.2f - 2);
  ASSERT_TRUE(w.until([&] { return block->landed(); }, 120));
  w.frames(10);
  // On the ground, not through it: plain static ground now.
  EXPECT_NEAR(o.position().y, kGroundY + 1, 0.1f);
  EXPECT_EQ(o.tag(), Tags::Physics);
  EXPECT_EQ(body->bodyType(), engine::BodyType::Static);
  EXPECT_EQ(o.findChild("Trigger"), nullptr);
  // Out of sight and back: still there (a dead enemy would have been removed).
  w.teleport({x + 80, kGroundY + 1});
  w.frames(30);
  ASSERT_TRUE(w.alive(id));
  // The hero comes back and stands on it.
  w.teleport({x, kGroundY + 4});
  w.frames(3);  // the feet leave the ground they stood on
  ASSERT_TRUE(w.until(
      [&] { return w.hero()->feetContact > 0 && std::abs(w.hero()->velocity().y) < 0.01f; }, 120));
  w.frames(10);
  // Its box is a little smaller than its 2-unit picture, so that it falls freely between walls.
  EXPECT_NEAR(w.hero()->gameObject().position().y, standingY + 2, 0.15f);
  EXPECT_FALSE(w.hero()->isDead);
}

TEST(ObstacleSpikes, SinkWhileAnObstacleIsOverThemAndComeBackEveryTime) {
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 at{kHeroStartX + 10, kGroundY + 0.5f};
  auto& spikes = w.place("ObstacleSpikes", at);
  auto* detector = spikes.getComponent<EnemyObstacle>();
  // An obstacle moving in and out (a kinematic body with a trigger, tag "EnemyObstacle").
  auto& mover = w.engine().scene().createObject("Mover");
  mover.setTag(std::string(Tags::EnemyObstacle));
  mover.setPosition({at.x + 6, at.y, 0});
  mover.addComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  mover.addComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}, engine::Vec2{}, true);
  w.frames(3);
  ASSERT_TRUE(detector->blocking());
  for (int round = 0; round < 2; ++round) {
    mover.setPosition({at.x, at.y, 0});
    w.frames(3);
    EXPECT_FALSE(detector->blocking()) << round;
    EXPECT_TRUE(spikes.activeSelf());  // the detector itself stays
    mover.setPosition({at.x + 6, at.y, 0});
    w.frames(3);
    EXPECT_TRUE(detector->blocking()) << round;
  }
}

TEST(KnifeGate, OpensWhenToldAndIsGroundOnceOpen) {
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  auto& gate = w.place("KnifeGate", {kHeroStartX + 8, kGroundY + 2});
  auto* knives = gate.getComponent<RoundKnifeObstacle>();
  w.frames(5);
  EXPECT_EQ(knives->knife1->tag(), Tags::Enemy);
  gate.sendMessage("openKnifes");
  gate.sendMessage("openKnifes");  // a second press changes nothing
  w.frames(60);
  EXPECT_EQ(knives->knife1->tag(), Tags::Enemy);  // still swinging
  w.frames(65);
  EXPECT_TRUE(knives->opened());
  EXPECT_EQ(knives->knife1->tag(), Tags::Physics);
  EXPECT_EQ(knives->knife2->tag(), Tags::Physics);
  EXPECT_NEAR(std::abs(knives->knife1->localRotation()), 180, 0.5f);
  EXPECT_NEAR(std::abs(knives->knife2->localRotation()), 180, 0.5f);
  // The way through is open.
  w.key(engine::key::Right, true);
  w.frames(120);
  w.key(engine::key::Right, false);
  EXPECT_GT(w.hero()->gameObject().position().x, kHeroStartX + 10);
  EXPECT_FALSE(w.hero()->isDead);
}

}  // namespace
}  // namespace teko::hazardtest
