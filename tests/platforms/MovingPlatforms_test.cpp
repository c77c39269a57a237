// The moving platforms on the real engine: when they start, how they carry a hero standing on
// them (exactly, also as drawn at 60 frames a second), when they do not, and how they turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/MovingPlatformHorizontal.h"
#include "objects/MovingPlatformVertical.h"
#include "objects/MovingPlatformZigZag.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "tests/platforms/PlatformWorld.h"

namespace teko::platformtest {
namespace {

TEST(MovingPlatform, WaitsUntilItIsWithinThreeQuartersOfACameraWidthOfTheCamera) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  const float far =
      engine::Camera::main()->gameObject().position().x + 0.75f * w.gm().cameraWidth + 6;
  auto& p = w.place("MovingPlatformHorizontal", {far, kGroundY + 5});
  w.frames(60);
  EXPECT_FALSE(p.getComponent<MovingPlatformBase>()->started);
  EXPECT_FLOAT_EQ(p.position().x, far);
  // The hero walks towards it: it starts once the camera comes near enough.
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return p.getComponent<MovingPlatformBase>()->started; }, 600));
  w.key(engine::key::Right, false);
  const float camX = engine::Camera::main()->gameObject().position().x;
  EXPECT_LE(std::abs(far - camX), 0.75f * w.gm().cameraWidth + 0.5f);
}

TEST(MovingPlatform, AHeroStandingOnAHorizontalPlatformMovesWithItExactlyForTenSeconds) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& p = w.place("MovingPlatformHorizontal", {kHeroStartX + 4, kGroundY + 4});
  auto* kind = p.getComponent<MovingPlatformHorizontal>();
  ASSERT_TRUE(w.standOn(p));
  w.frames(5);
  const float offset = w.heroX() - p.position().x;
  const engine::Vec2 drawnOffset = drawn(w.engine(), w.hero()->gameObject()) - drawn(w.engine(), p);
  float worst = 0, worstDrawn = 0, minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 600; ++i) {
    w.frame();
    worst = std::max(worst, std::abs(w.heroX() - p.position().x - offset));
    const engine::Vec2 d = drawn(w.engine(), w.hero()->gameObject()) - drawn(w.engine(), p);
    worstDrawn = std::max(worstDrawn, std::abs(d.x - drawnOffset.x));
    minX = std::min(minX, p.position().x);
    maxX = std::max(maxX, p.position().x);
  }
  // It went both ways along its 10 units, several times, and the hero never slid on it.
  EXPECT_LT(minX, kind->initX + 0.5f);
  EXPECT_GT(maxX, kind->maxX - 0.5f);
  EXPECT_LT(worst, 1e-3f);
  EXPECT_LT(worstDrawn, 1e-3f);
  EXPECT_GT(w.hero()->feetContact, 0);
}

TEST(MovingPlatform, AWalkingHeroIsNotCarried) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& p = w.place("MovingPlatformHorizontal", {kHeroStartX + 4, kGroundY + 4});
  ASSERT_TRUE(w.standOn(p, -1));
  w.frames(2);
  // Walking right for half a second moves the hero at its own speed, whatever the platform does.
  const float x0 = w.heroX(), p0 = p.position().x;
  w.key(engine::key::Right, true);
  w.frames(15);
  w.key(engine::key::Right, false);
  const float walked = w.heroX() - x0, platform = p.position().x - p0;
  ASSERT_GT(std::abs(platform), 1.f);
  const float speed = w.hero()->moveVelocity;
  EXPECT_NEAR(walked, speed * 15 / 60.f, speed * 0.1f);
}

TEST(MovingPlatform, AVerticalPlatformTurningDownHandsARiderItsSinkingSpeed) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& p = w.place("MovingPlatformVertical", {kHeroStartX + 4, kGroundY + 1});
  auto* kind = p.getComponent<MovingPlatformVertical>();
  ASSERT_TRUE(w.standOn(p));
  // Rising: wait for the turn at the top.
  ASSERT_TRUE(w.until([&] { return !kind->goUp; }, 600));
  const float sink = kind->velocity().y;
  EXPECT_LT(sink, -5.f);
  EXPECT_NEAR(w.hero()->velocity().y, sink, 1.f);
  // Still on it after the whole way down and the turn at the bottom, which leaves the hero be.
  ASSERT_TRUE(w.until([&] { return kind->goUp; }, 600));
  w.frames(10);
  EXPECT_GT(w.hero()->feetContact, 0);
  EXPECT_NEAR(w.heroY() - p.position().y, 0.5f + 0.5f, 0.6f);
}

TEST(MovingPlatform, AZigZagPlatformClimbsFourBandsBetweenTwoColumnsAndComesBack) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& p = w.place("MovingPlatformZigZag", {kHeroStartX + 6, kGroundY + 2});
  auto* kind = p.getComponent<MovingPlatformZigZag>();
  w.frame();
  const float y0 = kind->initY, d = kind->distance;
  ASSERT_FLOAT_EQ(d, 4);
  float top = -1e9f, bottom = 1e9f;
  int snaps = 0, lastDirection = kind->direction;
  for (int i = 0; i < 60 * 8; ++i) {
    w.frame();
    top = std::max(top, p.position().y);
    bottom = std::min(bottom, p.position().y);
    if (kind->direction != lastDirection) {
      ++snaps;
      lastDirection = kind->direction;
      const float x = p.position().x;
      EXPECT_TRUE(std::abs(x - kind->initX) < 1e-3f || std::abs(x - kind->initX - d) < 1e-3f)
          << "snapped to x " << x;
    }
  }
  EXPECT_GE(snaps, 8);  // a whole round, up and down
  EXPECT_GT(top, y0 + 4 * d);
  EXPECT_LT(top, y0 + 4 * d + 0.5f);
  EXPECT_LT(bottom, y0);
  EXPECT_GT(bottom, y0 - 0.5f);
}

}  // namespace
}  // namespace teko::platformtest
