// The platforms that react to the hero: the falling platform and its return at a checkpoint
// revive, the button-driven platform, the hanging bridge and the platform on a path.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Tags.h"
#include "objects/GenerateBridge.h"
#include "objects/PlatformButton.h"
#include "objects/PlatformButtonActivated.h"
#include "objects/PlatformPathMover.h"
#include "objects/Platform_Gravity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platforms/PlatformWorld.h"

namespace teko::platformtest {
namespace {

engine::BodyType bodyType(engine::GameObject& o) {
  return o.getComponent<engine::Rigidbody2D>()->bodyType();
}

TEST(FallingPlatform, FallsAfterItsDelayAndIsBackAtItsPlaceAfterACheckpointRevive) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 at{kHeroStartX + 6, kGroundY + 6};
  auto& p = w.place("Platform_Gravity", at);
  w.frame();
  ASSERT_EQ(w.gm().gravityPlatforms.size(), 1u);
  ASSERT_TRUE(w.standOn(p, 0));
  // Stepped on: dynamic after 0.05 s and falling; the hero rides it down to the ground.
  EXPECT_EQ(bodyType(p), engine::BodyType::Dynamic);
  EXPECT_TRUE(p.getComponent<Platform_Gravity>()->falled);
  w.frames(60);
  EXPECT_LT(p.position().y, at.y - 3);

  // A revive at a checkpoint puts it back, static and switched on.
  w.gm().checkpointReached = true;
  w.gm().checkpointPosition = {kHeroStartX, kGroundY + 1};
  w.gm().checkpointLifes = 1;
  w.hero()->reinstantiatePlayer();
  w.frames(3);
  EXPECT_TRUE(p.activeSelf());
  EXPECT_EQ(bodyType(p), engine::BodyType::Static);
  EXPECT_FALSE(p.getComponent<Platform_Gravity>()->falled);
  EXPECT_NEAR(p.position().x, at.x, 1e-4f);
  EXPECT_NEAR(p.position().y, at.y, 1e-4f);
}

TEST(FallingPlatform, StaysUpUntilTheDelayIsOverAndWithStopWhenPlayerLeaveStopsAfterTheLeave) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& p = w.place("Platform_Gravity", {kHeroStartX + 6, kGroundY + 10});
  auto* g = p.getComponent<Platform_Gravity>();
  g->stopWhenPlayerLeave = true;
  w.frame();
  // The hero's feet touch it and leave at once: it falls all the same, then stops.
  engine::Collider2D* feet = nullptr;
  for (auto* c : w.hero()->gameObject().getComponentsInChildren<engine::Collider2D>())
    if (c->gameObject().compareTag(Tags::PlayerFeet)) feet = c;
  ASSERT_NE(feet, nullptr);
  g->onTriggerEnter(*feet);
  g->onTriggerExit(*feet);
  EXPECT_EQ(bodyType(p), engine::BodyType::Static);
  w.frames(4);  // 0.067 s: both delays are over, in the order they were given
  EXPECT_EQ(bodyType(p), engine::BodyType::Static);
  EXPECT_FALSE(g->falled);
}

TEST(ButtonPlatform, MovesOnlyAfterItsButtonAndStopsAtItsEnds) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  // The pulley 10 above the ground: the platform hangs 3 under it and may go down to 10 under.
  auto& lift = w.place("PlatformButtonActivated", {kHeroStartX + 10, kGroundY + 11});
  auto& button = w.place("PlatformButton", {kHeroStartX + 4, kGroundY});
  auto* drive = lift.getComponent<PlatformButtonActivated>();
  button.getComponent<PlatformButton>()->drives(lift);
  engine::GameObject& platform = *drive->Platform;
  const float y0 = platform.position().y;
  w.frames(120);
  EXPECT_FLOAT_EQ(platform.position().y, y0);

  // The hero walks onto the button: the platform goes down (moveDownFirstly) at 2 a second...
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return button.getComponent<PlatformButton>()->pressed(); }, 300));
  w.key(engine::key::Right, false);
  w.frames(30);
  EXPECT_NEAR(platform.getComponent<engine::Rigidbody2D>()->velocity().y, -2, 1e-4f);
  // ... and stops at its lowest point, whatever the button does.
  w.frames(60 * 5);
  EXPECT_NEAR(platform.position().y, drive->bottomMaxPosition->position().y, 0.1f);
  EXPECT_FLOAT_EQ(platform.getComponent<engine::Rigidbody2D>()->velocity().y, 0);
  // The rope reaches from the pulley down to it.
  auto* rope = drive->rope->getComponent<engine::SpriteRenderer>();
  EXPECT_NEAR(rope->size.y, drive->roll->position().y - platform.position().y, 0.1f);
}

TEST(ButtonPlatform, EveryPushReversesItAndAReleaseStopsIt) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  auto& lift = w.place("PlatformButtonActivated", {kHeroStartX + 10, kGroundY + 11});
  auto* drive = lift.getComponent<PlatformButtonActivated>();
  auto* body = drive->Platform->getComponent<engine::Rigidbody2D>();
  w.frame();
  drive->enableMovement();
  EXPECT_FLOAT_EQ(body->velocity().y, -2);
  drive->disableMovement();
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
  drive->enableMovement();
  EXPECT_FLOAT_EQ(body->velocity().y, 2);
  // Going up it stops a unit under the pulley.
  w.frames(60 * 3);
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
  EXPECT_NEAR(drive->Platform->position().y, drive->roll->position().y - 1, 0.1f);
}

struct BridgeCase {
  float span;
  int pieces;
  float mass;
};

class Bridge : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(Bridge, GetsItsPiecesAndCarriesTheHero) {
  const BridgeCase c = GetParam();
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  const float left = kHeroStartX + 4, y = kGroundY + 4;
  auto& bridge = w.place("GenerateBridge", {left + c.span / 2, y});
  auto* gen = bridge.getComponent<GenerateBridge>();
  gen->begin->setPosition({left, y, 0});
  gen->end->setPosition({left + c.span, y, 0});
  w.frame();
  ASSERT_EQ(int(gen->pieces().size()), c.pieces);
  for (size_t i = 0; i < gen->pieces().size(); ++i) {
    auto* piece = gen->pieces()[i];
    EXPECT_FLOAT_EQ(piece->getComponent<engine::Rigidbody2D>()->mass(), c.mass);
    EXPECT_TRUE(piece->isDescendantOf(bridge));
  }
  if (gen->pieces().empty()) return;
  // The hero stands on its middle for three seconds: it sags a little and holds.
  ASSERT_TRUE(w.standOn(*gen->pieces()[gen->pieces().size() / 2], 0));
  w.frames(180);
  EXPECT_GT(w.hero()->feetContact, 0);
  EXPECT_GT(w.heroY(), y - 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Spans, Bridge,
                         ::testing::Values(BridgeCase{7.5f, 7, 3.7f}, BridgeCase{6.4f, 5, 3},
                                           BridgeCase{8.5f, 7, 3.7f}, BridgeCase{1.4f, 0, 3}));

TEST(PathPlatform, CarriesAStandingHeroByItsWholeDisplacement) {
  PlatformWorld w;
  ASSERT_TRUE(w.ready());
  const engine::Vec2 at{kHeroStartX + 4, kGroundY + 3};
  auto& p = w.place("Platform_On_Path", at);
  auto* mover = p.getComponent<PlatformPathMover>();
  mover->nodes = {at, {at.x + 6, at.y + 4}, {at.x + 12, at.y}};
  mover->speed = 3;
  ASSERT_TRUE(w.standOn(p, 0));
  const engine::Vec2 offset = w.hero()->gameObject().position().xy() - p.position().xy();
  float worstX = 0, worstY = 0, maxY = -1e9f;
  for (int i = 0; i < 60 * 6; ++i) {
    w.frame();
    const engine::Vec2 d = w.hero()->gameObject().position().xy() - p.position().xy() - offset;
    worstX = std::max(worstX, std::abs(d.x));
    worstY = std::max(worstY, std::abs(d.y));
    maxY = std::max(maxY, p.position().y);
  }
  EXPECT_GT(maxY, at.y + 3);  // it climbed the path
  EXPECT_LT(worstX, 1e-3f);
  EXPECT_LT(worstY, 0.15f);  // standing on it, never lifted off
  EXPECT_GT(w.hero()->feetContact, 0);
}

}  // namespace
}  // namespace teko::platformtest
