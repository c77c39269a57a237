// Keys that change while the game stands still (the intro banner, the pause window) or the hero
// is dead: the hero acts on them as they are held once play goes on.
#include "platform/ui/Button.h"
#include "tests/flow/FlowRun.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

using FlowHeldKeys = FlowRunTest;

double heroX(const GameRun& run, int frame) { return run.at(frame)["hero"]["x"]; }

// The first frame at or after `from` where the trace's window is `window` (null: none).
int frameWithWindow(const GameRun& run, const json& window, int from) {
  for (size_t i = size_t(from); i < run.frames.size(); ++i)
    if (run.frames[i]["window"] == window) return int(i);
  return -1;
}

TEST_F(FlowHeldKeys, ReleasedDuringThePauseStopsTheWalkOnResume) {
  GameRun run = play("--level-file " + (kMaps / "finish.tmj").string() + " --frames 420",
                     {"200 Right down", "230 Escape down", "232 Escape up", "260 Right up",
                      "300 Escape down", "302 Escape up"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.at(250)["window"], "PauseGUI");
  const int resumed = frameWithWindow(run, nullptr, 300);
  ASSERT_GT(resumed, 0);
  EXPECT_FALSE(run.at(resumed + 5)["hero"]["walkActivated"]);
  EXPECT_NEAR(heroX(run, 419), heroX(run, resumed + 5), 0.3) << "walked on with no key held";
}

TEST_F(FlowHeldKeys, DirectionChangedDuringThePauseWalksTheNewWay) {
  GameRun run = play("--level-file " + (kMaps / "finish.tmj").string() + " --frames 420",
                     {"200 Right down", "260 Escape down", "262 Escape up", "280 Right up",
                      "290 Left down", "300 Escape down", "302 Escape up"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.at(285)["window"], "PauseGUI");
  const int resumed = frameWithWindow(run, nullptr, 300);
  ASSERT_GT(resumed, 0);
  EXPECT_TRUE(run.at(resumed + 5)["hero"]["walkActivated"]);
  EXPECT_LT(heroX(run, resumed + 60), heroX(run, resumed) - 3) << "did not turn left";
}

TEST_F(FlowHeldKeys, HeldThroughTheIntroWalksWhenPlayStarts) {
  GameRun run =
      play("--level-file " + (kMaps / "finish.tmj").string() + " --frames 300", {"60 Right down"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.at(60)["window"], "GetReady");
  const int started = frameWithWindow(run, nullptr, 60);
  ASSERT_GT(started, 0);
  EXPECT_TRUE(run.at(started + 5)["hero"]["walkActivated"]);
  EXPECT_GT(heroX(run, started + 60), heroX(run, started) + 5);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowHeldKeysInProcess, AWalkAndRunOfTheOnScreenControlsDuringTheReviveBannerGoOn) {
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return m->TimeoutGUI->activeSelf(); }, 900));
  w.key(engine::key::Right, false);
  w.frames(2);
  m->reinstantiateButton->click();
  ASSERT_TRUE(w.until([&] { return m->GetReadyGUI->activeSelf(); }, 10));
  w.hero()->StartWalk(false);  // as the pad does for a finger on its right half
  w.hero()->RunFast();         // and the A button held
  ASSERT_TRUE(w.playing());
  w.frames(30);
  EXPECT_TRUE(w.hero()->walkActivated);
  EXPECT_EQ(w.hero()->moveVelocity, w.hero()->moveVelocityFast);
  EXPECT_GT(w.hero()->velocity().x, w.hero()->moveVelocitySlow + 3);
}

}  // namespace
}  // namespace teko::flowtest
