// The jump heights that levels are built on (docs/physics.md): the hero's jump rules played
// through the real engine at 60 frames a second, with the project's gravity.
#include <cstdio>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// The hero's movement rules that shape a jump: take-off speed 20, a held boost that keeps the
// full speed over the first 7 units (2 for a double jump), checked every 0.01 s; drag 3 while
// rising; drag 0 and an extra pull of 1.5 per step while falling.
class JumpProbe : public Component {
 public:
  Rigidbody2D* rb = nullptr;
  bool holding = false, canIncrease = false;
  float jumpStart = 0, increaseDistance = 7;
  float apex = -1e9f;

  void awake() override {
    rb = getComponent<Rigidbody2D>();
    defineOperation("holdCheck", [this] {
      if (canIncrease && gameObject().position().y - jumpStart < increaseDistance &&
          rb->velocity().y > 0.2f)
        rb->setVelocity({rb->velocity().x, 20});
    });
  }
  void takeOff(float boost) {
    increaseDistance = boost;
    jumpStart = gameObject().position().y;
    rb->setVelocity({rb->velocity().x, 20});
    canIncrease = true;
    cancelInvoke("holdCheck");
    invokeRepeating("holdCheck", 0.01f, 0.01f);
  }
  void release() { canIncrease = false; }
  void fixedUpdate() override {
    Vec2 v = rb->velocity();
    if (v.y < 0) {
      canIncrease = false;
      rb->setDrag(0);
      rb->setVelocity({v.x, v.y - 1.5f});
    } else {
      rb->setDrag(3);
    }
    apex = std::max(apex, gameObject().position().y);
  }
};

class PhysicsJumpHeightTest : public PhysicsTest {
 protected:
  GameObject* hero = nullptr;
  JumpProbe* probe = nullptr;
  float groundY = 0;

  void SetUp() override {
    tiles({std::string(20, '#')});
    hero = &box("Hero", {10, 2.65f}, {0.9f, 1.3f});
    hero->setLayer(layer::Player);
    body(*hero).setFreezeRotation(true);
    probe = &hero->addComponent<JumpProbe>();
    frames(30);
    groundY = hero->position().y;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
  }
  // Height of the apex above the take-off point.
  float rise() { return probe->apex - groundY; }
  // Runs until the hero is back on the ground; the frames that took.
  int airTime() {
    int n = 0;
    do {
      frames(1);
      ++n;
    } while (n < 600 && (hero->position().y > groundY + 0.01f || body(*hero).velocity().y > 0));
    return n;
  }
};

TEST_F(PhysicsJumpHeightTest, HeldJump) {
  probe->takeOff(7);
  int air = airTime();
  EXPECT_NEAR(rise(), 9.85f, 0.2f);
  EXPECT_NEAR(air / 60.f, 1.2f, 0.05f);
  std::printf("held jump: %.2f units, %.2f s in the air\n", rise(), air / 60.f);
}

TEST_F(PhysicsJumpHeightTest, TapJump) {
  probe->takeOff(7);
  probe->release();
  int air = airTime();
  EXPECT_NEAR(rise(), 2.9f, 0.15f);
  std::printf("tap: %.2f units, %.2f s in the air\n", rise(), air / 60.f);
}

TEST_F(PhysicsJumpHeightTest, DoubleJumpAfterATapAtTheTopOfTheFirst) {
  probe->takeOff(7);
  probe->release();
  for (int i = 0; i < 120 && body(*hero).velocity().y > 0; ++i) frames(1);
  probe->takeOff(2);  // held
  int air = airTime();
  EXPECT_NEAR(rise(), 7.6f, 0.2f);
  std::printf("double jump after a tap: %.2f units, %.2f s\n", rise(), air / 60.f);
}

TEST_F(PhysicsJumpHeightTest, HighestDoubleJump) {
  // The first press held for just under 0.3 s (so the double jump stays allowed), the second at
  // the top of the first, held.
  probe->takeOff(7);
  frames(17);
  probe->release();
  for (int i = 0; i < 120 && body(*hero).velocity().y > 0; ++i) frames(1);
  probe->takeOff(2);
  int air = airTime();
  EXPECT_NEAR(rise(), 12.75f, 0.25f);
  std::printf("highest double jump: %.2f units, %.2f s\n", rise(), air / 60.f);
}

TEST_F(PhysicsJumpHeightTest, HopWhenRunningOffAnEdge) {
  body(*hero).setVelocity({0, 3.8f});
  airTime();
  EXPECT_NEAR(rise(), 0.16f, 0.05f);
  std::printf("hop: %.2f units\n", rise());
}

}  // namespace
}  // namespace physics_test
