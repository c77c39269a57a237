// Hazards that move or switch on the real engine: saws along drawn paths, the electric barrier's
// live and off times, the fire jet's cycle and the traps of a group starting together.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyElectricObstacle.h"
#include "enemies/EnemyFireEmitterController.h"
#include "enemies/EnemySawPath.h"
#include "platform/physics/Collider2D.h"
#include "tests/hazards/HazardWorld.h"

namespace teko::hazardtest {
namespace {

struct PathCase {
  const char* name;
  std::vector<int> cycle;  // the drawn points the saw reaches, in order (0: the path object)
};

class SawPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SawPath, TheSawRunsThroughThePointsInTheOrderOfItsPath) {
  const PathCase c = GetParam();
  HazardWorld w("sawpaths.tmj");
  ASSERT_TRUE(w.playing());
  engine::GameObject* path = w.named(c.name);
  ASSERT_NE(path, nullptr);
  auto* saws = path->getComponent<EnemySawPath>();
  ASSERT_EQ(saws->movedObjects.size(), 1u);
  // The drawn points in the world: the path object, then its nodes in order.
  std::vector<engine::Vec2> points{path->position().xy()};
  for (const auto& child : path->children())
    if (child->compareTag("PathPosition")) points.push_back(child->position().xy());
  ASSERT_EQ(points.size(), 3u);
  std::vector<int> seen;
  for (int f = 0; f < 60 * 12 && seen.size() < 7; ++f) {
    w.frame();
    const engine::Vec2 at = saws->movedObjects[0]->position().xy();
    for (int k = 0; k < 3; ++k)
      if (engine::Vec2::distance(at, points[size_t(k)]) < 0.05f &&
          (seen.empty() || seen.back() != k))
        seen.push_back(k);
  }
  // The level's start banner runs first: the saw is somewhere in its cycle; its first two
  // visits place it there (and show which way it goes).
  ASSERT_GE(seen.size(), 7u);
  const size_t n = c.cycle.size();
  size_t phase = n;
  for (size_t k = 0; k < n; ++k)
    if (c.cycle[k] == seen[0] && c.cycle[(k + 1) % n] == seen[1]) phase = k;
  ASSERT_LT(phase, n) << "starts " << seen[0] << " -> " << seen[1];
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], c.cycle[(phase + i) % n]) << i;
}

INSTANTIATE_TEST_SUITE_P(Paths, SawPath,
                         ::testing::Values(PathCase{"open", {0, 1, 2, 1}},
                                           PathCase{"closed", {0, 1, 2}},
                                           PathCase{"backwards", {2, 1, 0, 1}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SawPath, IsDrawnAsOneSegmentPerLegOfThePath) {
  HazardWorld w("sawpaths.tmj");
  ASSERT_TRUE(w.playing());
  int segments = 0;
  for (const auto& child : w.named("closed")->children())
    if (child->getComponent<engine::SpriteRenderer>()) ++segments;
  EXPECT_EQ(segments, 3);  // round the triangle and back to the path object
}

// Runs of the same value in a sampled signal, in frames, after the first change.
std::vector<int> runs(const std::function<bool()>& on, HazardWorld& w, int frames) {
  std::vector<int> out;
  bool last = on();
  int length = 0;
  for (int f = 0; f < frames; ++f) {
    w.frame();
    ++length;
    if (on() != last) {
      out.push_back(length);
      length = 0;
      last = on();
    }
  }
  return out;
}

TEST(ElectricBarrier, IsLiveAndOffByTurnsForWholeSecondsFromTwoToFour) {
  for (int i = 0; i < 3; ++i) {
    HazardWorld w;
    ASSERT_TRUE(w.ready());
    // A few draws of the one seeded source between barriers give each its own times.
    for (int k = 0; k < i * 3; ++k) engine::random().next();
    auto& o = w.place("ElectricBarrier", {kHeroStartX + 8, kGroundY + 4});
    auto* barrier = o.getComponent<EnemyElectricObstacle>();
    w.frame();
    ASSERT_TRUE(barrier->live());
    const float on = barrier->activeDuration, off = barrier->inactiveDuration;
    for (float d : {on, off}) {
      EXPECT_EQ(d, std::round(d));
      EXPECT_GE(d, 2);
      EXPECT_LE(d, 4);
    }
    const auto r = runs([&] { return barrier->live(); }, w, 60 * 20);
    ASSERT_GE(r.size(), 4u);
    // Off first (the first live stretch started when it woke), then on, off, on...
    EXPECT_NEAR(r[1], off * 60, 2);
    EXPECT_NEAR(r[2], on * 60, 2);
    EXPECT_NEAR(r[3], off * 60, 2);
    // While off its collider is gone, and the beam's frames stand still.
    w.until([&] { return !barrier->live(); }, 300);
    EXPECT_FALSE(o.getComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(o.getComponent<EnemyControllerBase>()->animationSpeed, 0);
  }
}

TEST(FireJet, GrowsBurnsShrinksAndRestsForItsDrawnTimes) {
  HazardWorld w;
  ASSERT_TRUE(w.ready());
  auto& o = w.place("FireJet", {kHeroStartX + 8, kGroundY + 0.5f});
  engine::GameObject& jet = *o.findChild("Jet");
  auto* fire = jet.getComponent<EnemyFireEmitterController>();
  auto* box = jet.getComponent<engine::Collider2D>();
  w.frame();
  const float burn = fire->activeTime, rest = fire->pauseTime;
  EXPECT_GE(burn, 2);
  EXPECT_LE(burn, 4);
  EXPECT_GE(rest, 2.5f);
  EXPECT_LE(rest, 3.5f);
  ASSERT_TRUE(w.until([&] { return jet.localScale().y > 0; }, 60));
  // Full size after half a second of growing, for its burning time.
  const auto full = [&] { return jet.localScale().y > 0.999f; };
  const auto none = [&] { return jet.localScale().y < 0.001f; };
  ASSERT_TRUE(w.until(full, 40));
  EXPECT_TRUE(box->enabled());
  int frames = 0;
  while (full() && frames < 600) {
    w.frame();
    ++frames;
  }
  EXPECT_NEAR(frames, burn * 60, 2);
  ASSERT_TRUE(w.until(none, 40));
  frames = 0;
  while (none() && frames < 600) {
    EXPECT_FALSE(box->enabled());
    w.frame();
    ++frames;
  }
  EXPECT_NEAR(frames, rest * 60, 2);
  EXPECT_TRUE(fire->burning());
}

TEST(TrapGroup, TheFirstTrapToWakeStartsTheOthersEvenFarAndHidden) {
  HazardWorld w("trapgroup.tmj");
  engine::GameObject* near = w.named("near");
  engine::GameObject* far = w.named("far");
  ASSERT_TRUE(near && far);
  EXPECT_FALSE(far->activeSelf());  // hidden in the map
  ASSERT_TRUE(w.playing());
  auto* farBase = far->getComponentInChildren<EnemyControllerBase>(true);
  ASSERT_TRUE(
      w.until([&] { return near->getComponentInChildren<EnemyControllerBase>()->started; }));
  w.frames(2);
  EXPECT_TRUE(far->activeSelf());
  EXPECT_TRUE(farBase->started);
  // Started, the far jet runs its cycle off screen.
  engine::GameObject& farJet = *far->findChild("Jet");
  EXPECT_TRUE(w.until([&] { return farJet.localScale().y > 0.5f; }, 120));
}

}  // namespace
}  // namespace teko::hazardtest

namespace teko::hazardtest {
namespace {

// Before the level's first frame: where each saw sets off to.
TEST(SawPath, ASawOnTheLastPointOfAnOpenPathSetsOffBackwards) {
  HazardWorld w("sawpaths.tmj");
  w.frame();
  auto* back = w.named("backwards")->getComponent<EnemySawPath>();
  auto* open = w.named("open")->getComponent<EnemySawPath>();
  ASSERT_EQ(back->moveForwards.size(), 1u);
  // Heading for node 1 (the middle), then on backwards.
  EXPECT_FALSE(back->moveForwards[0]);
  EXPECT_EQ(back->lastMovedPathIndexes[0], 0);
  EXPECT_TRUE(open->moveForwards[0]);
  EXPECT_EQ(open->lastMovedPathIndexes[0], 2);
}

}  // namespace
}  // namespace teko::hazardtest
