// Bodies that move on the 50 Hz physics step are drawn evenly at 60 frames a second.
#include "platform/render/MotionSmoothing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {

// Moves its object at a steady 12 units/s, on physics steps only, as a body does.
struct StepMover : Component {
  void fixedUpdate() override {
    Vec3 p = gameObject().position();
    gameObject().setPosition({p.x + 12.f * time().fixedDeltaTime, p.y, p.z});
  }
};

std::vector<float> perFrameAdvance(bool smoothed) {
  log::setQuiet(true);
  Engine e;
  GameObject& o = e.scene().createObject("body");
  o.addComponent<StepMover>();
  MotionSmoothing* smooth = smoothed ? &o.addComponent<MotionSmoothing>() : nullptr;
  std::vector<float> drawn;
  for (int frame = 0; frame < 40; ++frame) {
    e.step(1.0 / 60);
    float x = o.position().x;
    if (smooth) x += smooth->drawOffset(e.time().fixedStepAlpha).x;
    drawn.push_back(x);
  }
  std::vector<float> advance;
  for (size_t i = 10; i < drawn.size(); ++i) advance.push_back(drawn[i] - drawn[i - 1]);
  return advance;
}

TEST(MotionSmoothingTest, ASmoothedBodyAdvancesTheSameEveryFrame) {
  const float perFrame = 12.f / 60;  // 0.2 units, 3.2 pixels
  for (float a : perFrameAdvance(true)) EXPECT_NEAR(a, perFrame, 1e-3f);
  // Without smoothing the same motion jumps: a step's 0.24 units most frames, none on others.
  bool uneven = false;
  for (float a : perFrameAdvance(false)) uneven |= std::abs(a - perFrame) > 0.03f;
  EXPECT_TRUE(uneven);
}

TEST(MotionSmoothingTest, AJumpIsNotSmeared) {
  log::setQuiet(true);
  Engine e;
  GameObject& o = e.scene().createObject("body");
  auto& smooth = o.addComponent<MotionSmoothing>();
  o.addComponent<StepMover>();
  for (int i = 0; i < 5; ++i) e.step(1.0 / 60);
  o.setPosition({500, 0, 0});  // a respawn far away
  EXPECT_EQ(smooth.drawOffset(0.5f), (Vec2{0, 0}));
  for (int i = 0; i < 3; ++i) {
    e.step(1.0 / 60);
    EXPECT_LT(std::abs(smooth.drawOffset(e.time().fixedStepAlpha).x), 0.3f);
  }
}

}  // namespace
