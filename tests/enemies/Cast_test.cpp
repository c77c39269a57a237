// The enemy kinds with behaviours of their own, from their templates on the flat arena
// (tests/enemies/maps/arena.tmj): each keeps still until its enemy wakes, then moves its way,
// and stops once killed; and the rules of the kinds that wait for the hero.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "enemies/EnemyCannonBall.h"
#include "enemies/EnemyFlyingFish.h"
#include "enemies/EnemyFrog.h"
#include "enemies/EnemyGhost.h"
#include "enemies/EnemyGravitedToObstacle.h"
#include "enemies/EnemyMole.h"
#include "enemies/EnemySpider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/EnemyWorld.h"

namespace teko::enemytest {
namespace {

constexpr float kFar = 100;    // out of view and reach of the hero at its start (past the gap)
constexpr float kNearBy = 86;  // where the hero wakes an enemy at kFar
constexpr int kSecond = 60;    // frames

EnemyControllerBase& place(EnemyWorld& w, const std::string& name, engine::Vec2 at) {
  engine::GameObject* o = w.engine().scene().instantiate(name, {at.x, at.y, 0});
  EnemyControllerBase* e = o->getComponent<EnemyControllerBase>();
  if (!e) e = o->getComponentInChildren<EnemyControllerBase>();
  return *e;
}

engine::Vec2 posOf(const EnemyControllerBase& e) { return e.gameObject().position().xy(); }

// The furthest it gets from `from` over n frames.
float furthest(EnemyWorld& w, const EnemyControllerBase& e, engine::Vec2 from, int n) {
  float d = 0;
  for (int i = 0; i < n; ++i) {
    w.frame();
    d = std::max(d, engine::Vec2::distance(posOf(e), from));
  }
  return d;
}

struct Kind {
  const char* name;
  float y;          // where it is placed (above the ground's top)
  int movesWithin;  // frames after its waking
  bool stops;       // killed, it keeps its place
};

const Kind kKinds[] = {
    {"EnemyBee", 3, 3 * kSecond, true},     {"EnemyBird", 4, kSecond, true},
    {"EnemyCactus", 0, 5 * kSecond, true},  {"EnemyFireball", 1, 3 * kSecond, true},
    {"EnemyFish", 2, kSecond, true},        {"EnemyFrog", 0, 2 * kSecond, true},
    {"EnemyOctopus", 1, 2 * kSecond, true}, {"EnemySeaBomb", 2, 3 * kSecond, true},
    {"EnemySpider", 3, 5 * kSecond, false}, {"EnemyGravitedToObstacle", 0.5f, kSecond, true},
    {"EnemyGhost", 12, kSecond, true},
};

class CastMotion : public ::testing::TestWithParam<Kind> {};

TEST_P(CastMotion, StartsOnlyWhenItsEnemyWakesAndStopsWhenKilled) {
  const Kind& k = GetParam();
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, k.name, {kFar, kGroundY + k.y});
  w.frames(10);
  const engine::Vec2 start = posOf(e);
  EXPECT_LT(furthest(w, e, start, kSecond), 0.05f) << "moved before waking";
  EXPECT_FALSE(e.started);

  w.teleport({kNearBy, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e.started; }, kSecond));
  const engine::Vec2 woke = posOf(e);
  EXPECT_GT(furthest(w, e, woke, k.movesWithin), 0.3f) << "did not move after waking";

  // Out of its way, then killed.
  w.teleport({16, kGroundY + 0.1f});
  const uint64_t id = e.gameObject().id();
  e.isProtected = false;
  e.DecreaseLifeToZero();
  w.frames(12);
  if (!w.alive(id) || !k.stops) return;
  const engine::Vec2 dead = posOf(e);
  EXPECT_LT(furthest(w, e, dead, 40), 0.05f) << "moves on after its death";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CastMotion, ::testing::ValuesIn(kKinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

TEST(CastRules, TheFrogJumpsHalfASecondAfterWakingLandsAndJumpsEveryThreeSeconds) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, "EnemyFrog", {kFar, kGroundY});
  auto* frog = e.getComponent<EnemyFrog>();
  w.teleport({kNearBy, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e.started; }, kSecond));
  w.frames(int(0.4f * kSecond));
  EXPECT_FALSE(frog->inAir());
  ASSERT_TRUE(w.until([&] { return frog->inAir(); }, int(0.2f * kSecond)));
  ASSERT_TRUE(w.until([&] { return !frog->inAir(); }, 2 * kSecond));
  EXPECT_TRUE(e.paused);
  // The next jump comes 3 s after the first.
  w.frames(kSecond / 2);
  EXPECT_FALSE(frog->inAir());
  EXPECT_TRUE(w.until([&] { return frog->inAir(); }, 3 * kSecond));
}

TEST(CastRules, TheMoleRisesStaysOutThreeSecondsAndHidesTwo) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, "EnemyMole", {kFar, kGroundY});
  auto* mole = e.getComponent<EnemyMole>();
  w.frames(2);
  EXPECT_FALSE(e.isKillable);
  w.teleport({kNearBy, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e.started; }, kSecond));
  // 0.2 s, then three frames of 0.1 s up.
  w.frames(int(0.35f * kSecond));
  EXPECT_FALSE(e.isKillableByStomp);
  ASSERT_TRUE(w.until([&] { return e.isKillableByStomp; }, int(0.3f * kSecond)));
  EXPECT_TRUE(mole->isOut());
  w.frames(int(2.8f * kSecond));
  EXPECT_TRUE(e.isKillableByStomp) << "hid before its 3 s";
  ASSERT_TRUE(w.until([&] { return !e.isKillableByStomp; }, int(0.4f * kSecond)));
  EXPECT_FALSE(mole->isOut());
  // Down for 2 s after its hiding frames.
  w.frames(int(1.9f * kSecond));
  EXPECT_FALSE(e.isKillableByStomp);
  EXPECT_TRUE(w.until([&] { return e.isKillableByStomp; }, int(1.0f * kSecond)));
}

TEST(CastRules, TheSpiderDropsWhenItsThreadGoesAndNeverMovesWithOneLife) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, "EnemySpider", {kFar, kGroundY + 5});
  auto* spider = e.getComponent<EnemySpider>();
  w.teleport({kNearBy, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e.started; }, kSecond));
  engine::GameObject* web = spider->spiderWeb.get();
  ASSERT_NE(web, nullptr);
  w.engine().scene().destroy(*web);
  w.frames(2);
  EXPECT_EQ(e.lifes, 1);
  const float y = posOf(e).y;
  w.frames(20);
  EXPECT_LT(posOf(e).y, y - 0.3f) << "does not fall";

  EnemyControllerBase& lone = place(w, "EnemySpider", {kNearBy + 6, kGroundY + 5});
  lone.lifes = 1;
  w.frames(10);
  ASSERT_TRUE(lone.started);
  const engine::Vec2 at = posOf(lone);
  w.frames(3 * kSecond);
  EXPECT_NEAR(posOf(lone).y, at.y, 0.05f);
}

TEST(CastRules, AThreadTornDownWithTheLevelHurtsNoSpider) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, "EnemySpider", {kFar, kGroundY + 5});
  w.frames(2);
  e.lifes = 1;  // one more loss would be its death and 100 points
  // The spider goes first: its thread goes with it and finds no spider.
  const int score = w.gm().score;
  w.engine().scene().destroy(e.gameObject());
  w.frames(2);
  EXPECT_EQ(w.gm().score, score);

  EnemyControllerBase& other = place(w, "EnemySpider", {kFar, kGroundY + 5});
  w.frames(2);
  other.lifes = 1;
  w.engine().scene().clear();
  EXPECT_EQ(w.gm().score, score);
}

TEST(CastRules, TheFlyingFishLeapsOnlyWithinFourUnitsAndRestsTwoSeconds) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  EnemyControllerBase& e = place(w, "EnemyFlyingFish", {kFar, kGroundY + 1});
  auto* fish = e.getComponent<EnemyFlyingFish>();
  w.teleport({kFar - 6, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return e.started; }, kSecond));
  w.frames(kSecond);
  EXPECT_FALSE(fish->started) << "leapt at a hero 6 units away";
  w.teleport({kFar - 3, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return fish->started; }, 5));
  ASSERT_TRUE(w.until([&] { return !fish->started; }, 10 * kSecond));
  // Back down: 2 s of rest with the hero still beside it.
  w.frames(int(1.8f * kSecond));
  EXPECT_FALSE(fish->started);
  EXPECT_TRUE(w.until([&] { return fish->started; }, int(0.4f * kSecond)));
}

TEST(CastRules, TheGhostHoversWhileTheHeroFallsAndDashesWhenItStands) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  w.teleport({40, kGroundY + 0.1f});
  w.frames(10);
  EnemyControllerBase& e = place(w, "EnemyGhost", {44, kGroundY + 14});
  auto* ghost = e.getComponent<EnemyGhost>();
  // The hero high up and falling the whole time.
  for (int i = 0; i < kSecond; ++i) {
    w.hero()->gameObject().setPosition({40, kGroundY + 6, 0});
    w.hero()->setVelocity({0, -4});
    w.frame();
  }
  EXPECT_TRUE(ghost->started);
  EXPECT_FALSE(ghost->startedAttack);
  // Standing: it stops sinking and dashes towards the hero half a second later.
  w.teleport({40, kGroundY + 0.1f});
  ASSERT_TRUE(w.until([&] { return ghost->startedAttack; }, kSecond));
  const float x = posOf(e).x;
  w.frames(kSecond);
  EXPECT_LT(posOf(e).x, x - 1) << "no dash towards the hero on its left";
}

TEST(CastRules, TheCrawlerGoesRoundItsBlockFaceByFace) {
  // The showcase map's crawler sits on a floating block 6 units wide and 2 high.
  EnemyWorld w((std::filesystem::path(TEKO_TEST_DIR).parent_path() / "assets" / "Levels_Showcase" /
                "enemies_all.tmj")
                   .string());
  ASSERT_TRUE(w.until([&] { return w.playing(); }, 300));
  w.teleport({110, kGroundY + 0.1f});
  auto* crawler = w.engine().scene().findComponent<EnemyGravitedToObstacle>();
  ASSERT_NE(crawler, nullptr);
  const engine::Vec2 start = crawler->gameObject().position().xy();
  std::vector<int> faces{0};
  for (int i = 0; i < 5 * kSecond; ++i) {
    w.frame();
    ASSERT_NE(w.engine().scene().findComponent<EnemyGravitedToObstacle>(), nullptr) << "died";
    if (crawler->rotation != faces.back()) faces.push_back(crawler->rotation);
    const engine::Vec2 p = crawler->gameObject().position().xy();
    EXPECT_LT(std::abs(p.x - start.x), 3.5f);  // never off its block
    EXPECT_LT(std::abs(p.y - (start.y - 1)), 1.5f);
  }
  // Left over the top, down the left side, along the underside, up the right side, and on.
  ASSERT_GE(faces.size(), 5u);
  EXPECT_EQ(std::vector<int>(faces.begin(), faces.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(CastRules, ProjectilesAreGoneOnceOffScreen) {
  EnemyWorld w;
  ASSERT_TRUE(w.ready());
  engine::GameObject* stone = w.engine().scene().instantiate("EnemyStone", {20, kGroundY + 8, 0});
  engine::GameObject* ball = w.engine().scene().instantiate("BossBullet", {24, kGroundY + 3, 0});
  const uint64_t s = stone->id(), b = ball->id();
  ball->getComponent<EnemyCannonBall>()->setVelocity(false);
  w.frames(5);
  EXPECT_TRUE(w.alive(s));
  EXPECT_TRUE(w.alive(b));
  EXPECT_TRUE(w.until([&] { return !w.alive(s) && !w.alive(b); }, 5 * kSecond));
}

}  // namespace
}  // namespace teko::enemytest
