// The windowed frame loop's clock against a fake one: game time equals real time, frames come at
// the display's rate with vsync and at a true 60 a second without, in steady steps.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"

using namespace engine;

namespace {

// Seconds that pass only when the loop works, sleeps or waits for the display. Sleeps overshoot
// and wake-ups after a refresh come late by a little, as on a real machine.
struct FakeClock : FrameClock {
  double t = 1000;
  Random jitter{7};
  double now() override { return t; }
  void sleepUntil(double s) override { t = std::max(t, s) + jitter.range(0.00005f, 0.0003f); }
  // A present that waits for the display's next refresh.
  void waitForRefresh(double period) {
    t = (std::floor(t / period) + 1) * period + jitter.range(0.f, 0.0002f);
  }
};

enum class Display { Vsync, NoVsync, VsyncThatDoesNotWait };

struct Case {
  std::string name;
  Display display;
  int hz;            // refresh rate of the display
  double frameRate;  // the frames a second to expect
};

class FramePacerTest : public ::testing::TestWithParam<Case> {};

TEST_P(FramePacerTest, ThreeHundredGameSecondsTakeThreeHundredRealSeconds) {
  const Case& c = GetParam();
  log::setQuiet(true);
  Engine engine;
  FakeClock clock;
  FramePacer pacer(clock);
  const double start = clock.now();
  const bool byDisplay = c.display != Display::NoVsync;
  uint64_t frames = 0, steady = 0;
  while (engine.time().time < 300.0) {
    double period = byDisplay && pacer.vsyncTrusted() ? 1.0 / c.hz : 1.0 / 60;
    double delta = pacer.beginFrame(period);
    if (delta == period) ++steady;
    engine.step(delta);
    clock.t += clock.jitter.range(0.001f, 0.004f);  // the frame's work
    if (c.display == Display::Vsync) clock.waitForRefresh(1.0 / c.hz);
    pacer.endFrame(byDisplay);
    ++frames;
  }
  EXPECT_NEAR(clock.now() - start, 300.0, 0.5) << c.name;
  EXPECT_NEAR(static_cast<double>(frames), 300 * c.frameRate, 300 * c.frameRate * 0.005) << c.name;
  // Jitter never shows as uneven steps: nearly every frame advances exactly one period.
  EXPECT_GE(static_cast<double>(steady), 0.99 * static_cast<double>(frames)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerTest,
    ::testing::Values(Case{"Vsync60", Display::Vsync, 60, 60},
                      Case{"Vsync144", Display::Vsync, 144, 144},
                      Case{"NoVsync", Display::NoVsync, 60, 60},
                      // A driver that claims vsync but returns at once: paced by the clock.
                      Case{"VsyncThatDoesNotWait", Display::VsyncThatDoesNotWait, 144, 60}),
    [](const auto& p) { return p.param.name; });

TEST(FramePacerTimeTest, EveryRealSecondReachesTheGameOnceEvenWithUnevenFrames) {
  FakeClock clock;
  FramePacer pacer(clock);
  const double period = 1.0 / 60;
  double given = pacer.beginFrame(period);  // the first frame: one period
  const double first = clock.now();
  for (int i = 0; i < 2000; ++i) {
    // Frames of 2 to 40 ms, now and then one near a whole number of periods.
    clock.t += i % 7 == 0 ? 2 * period * 1.05 : clock.jitter.range(0.002f, 0.040f);
    pacer.endFrame(false);
    given += pacer.beginFrame(period);
    ASSERT_LE(std::abs(pacer.carried()), FramePacer::kSnap * period + 1e-12);
  }
  // What the game was given is the real time gone by, less what is carried to the next frame.
  EXPECT_NEAR(given, clock.now() - first + period - pacer.carried(), 1e-9);
}

TEST(FramePacerTimeTest, AfterAStallTheLoopDoesNotRushToCatchUp) {
  FakeClock clock;
  FramePacer pacer(clock);
  const double period = 1.0 / 60;
  pacer.beginFrame(period);
  pacer.endFrame(false);
  pacer.beginFrame(period);
  clock.t += 0.5;  // a stall
  pacer.endFrame(false);
  double last = clock.now();
  for (int i = 0; i < 5; ++i) {
    pacer.beginFrame(period);
    clock.t += 0.002;
    pacer.endFrame(false);
    EXPECT_GT(clock.now() - last, 0.95 * period) << "frame " << i << " after the stall";
    last = clock.now();
  }
}

}  // namespace
