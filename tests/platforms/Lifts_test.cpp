// The lift of platforms and the circling platforms on the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "objects/MovingPlatformVerticalMultiMain.h"
#include "objects/MovingPlatformVerticalMultiSub.h"
#include "objects/Moving_Platform_Big.h"
#include "objects/PlatformQuad.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platforms/PlatformWorld.h"

namespace teko::platformtest {
namespace {

TEST(Lift, GoingDownMakesAPlatformAtTheTopEveryOneAndAQuarterSecondsGoneAtTheBottom) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& lift = w.place("MovingPlatformVerticalMultiMain", {kHeroStartX + 10, kGroundY + 8});
  auto* main = lift.getComponent<MovingPlatformVerticalMultiMain>();
  const float top = main->begin->position().y, bottom = main->end->position().y;
  std::set<uint64_t> seen;
  float lowest = 1e9f;
  int most = 0;
  for (int f = 0; f < 60 * 10 + 30; ++f) {
    w.frame();
    auto subs = lift.getComponentsInChildren<MovingPlatformVerticalMultiSub>();
    most = std::max(most, int(subs.size()));
    for (auto* s : subs) {
      if (seen.insert(s->gameObject().id()).second) {
        EXPECT_NEAR(s->gameObject().position().y, top, 0.15f);  // made at the top
      }
      lowest = std::min(lowest, s->gameObject().position().y);
      EXPECT_LT(s->velocity().y, -5.9f);
    }
  }
  // 10.5 s: a platform every 1.25 s from 1.25 s on; each lives 12 / 6 = 2 s, two at a time.
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_LE(most, 2);
  EXPECT_GT(lowest, bottom - 0.15f);
}

TEST(CirclingPlatforms, StartNearTheHeroAndGoRoundTheOctagonVertexByVertex) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 centre{kHeroStartX + 12, kGroundY + 8};
  auto& quad = w.place("PlatformQuad", centre);
  w.frames(2);
  ASSERT_TRUE(quad.getComponent<PlatformQuad>()->started);  // 12 units off: within reach
  auto* left = quad.findChild("Platform0")->getComponent<Moving_Platform_Big>();
  const float D = left->distance;
  std::set<int> vertices;
  float farthest = 0;
  int lastDirection = left->direction;
  for (int f = 0; f < 60 * 8; ++f) {
    w.frame();
    const engine::Vec2 l = left->gameObject().localPosition().xy();
    farthest = std::max(farthest, l.length());
    if (left->direction != lastDirection) {
      lastDirection = left->direction;
      // Snapped onto a vertex: on an axis at D or on a diagonal at 2D/3.
      const bool axis =
          std::abs(std::abs(l.x) + std::abs(l.y) - D) < 1e-3f && (l.x == 0 || l.y == 0);
      const bool diagonal = std::abs(std::abs(l.x) - 2 * D / 3) < 1e-3f &&
                            std::abs(std::abs(l.y) - 2 * D / 3) < 1e-3f;
      EXPECT_TRUE(axis || diagonal) << l.x << ", " << l.y;
      vertices.insert(left->direction);
    }
  }
  EXPECT_EQ(vertices.size(), 8u);  // round once in 8 s (8 sides of D / v = 0.89 s)
  EXPECT_LT(farthest, D + 0.2f);
}

}  // namespace
}  // namespace teko::platformtest

namespace teko::platformtest {
namespace {

TEST(DoubleRope, TradesHeightUnderTheHeroStopsWhenHeStepsOffAndDropsWhenThePartnerIsUp) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& pulley = w.place("MovingPlatformDoubleRope", {kHeroStartX + 4, kGroundY + 12});
  engine::GameObject& right = *pulley.findChild("Right");  // the lower one, 8 under the pulley
  engine::GameObject& left = *pulley.findChild("Left");
  auto* rightBody = right.getComponent<engine::Rigidbody2D>();
  auto* leftBody = left.getComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(w.standOn(right, 0));
  EXPECT_LT(rightBody->velocity().y, -3);
  EXPECT_GT(leftBody->velocity().y, 3);
  // Off again: both stop at once.
  w.teleport({kHeroStartX, kGroundY + 1});
  w.frames(3);
  EXPECT_FLOAT_EQ(rightBody->velocity().y, 0);
  EXPECT_FLOAT_EQ(leftBody->velocity().y, 0);
  // Back on: they trade until the left one is at the pulley, then both drop and are gone in 5 s.
  ASSERT_TRUE(w.standOn(right, 0));
  ASSERT_TRUE(w.until([&] { return rightBody->isDynamic(); }, 600));
  EXPECT_GE(left.position().y, pulley.position().y - 1.5f);
  const uint64_t a = left.id(), b = right.id();
  w.frames(60 * 5 + 10);
  EXPECT_FALSE(w.alive(a));
  EXPECT_FALSE(w.alive(b));
}

}  // namespace
}  // namespace teko::platformtest
