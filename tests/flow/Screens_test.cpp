// The interface as drawn: the game-over window over level 1 after a fall, and the intro banner,
// looked at by pixels of the headless screenshot.
#include "tests/flow/FlowRun.h"
#include "tests/support/Screenshot.h"

namespace teko::flowtest {
namespace {

using Shot = testsupport::Screenshot;
using Rgb = testsupport::Rgb;

bool reddish(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }
bool greenish(Rgb c) { return c.g > 100 && c.g > c.r + 30 && c.g > c.b + 30; }
bool greyish(Rgb c) { return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 25 && c.r > 90; }
int brightness(Rgb c) { return c.r + c.g + c.b; }

using FlowScreens = FlowRunTest;

TEST_F(FlowScreens, GameOverWindowAfterAFall) {
  fs::path file = dir_ / "gameover.png";
  GameRun run = play("--level 1 --frames 520 --screenshot " + file.string(), {"140 Right down"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.frames.back()["window"], "TimeoutGUI");
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  // The window is centred: a red title ribbon over its top edge, the return-to-checkpoint button
  // greyed out (no checkpoint was reached), restart and menu in green below it.
  EXPECT_TRUE(reddish(shot.at(320, 76)));
  EXPECT_TRUE(greyish(shot.at(270, 155)));
  EXPECT_TRUE(greenish(shot.at(212, 212)));
  EXPECT_TRUE(greenish(shot.at(430, 212)));
  // The level behind it is dimmed: the sky at the top-left corner is darker than blue sky.
  Rgb sky = shot.at(4, 4);
  EXPECT_LT(brightness(sky), 300);
  EXPECT_EQ(run.frames.back()["hero"]["isDead"], true);
}

TEST_F(FlowScreens, IntroBannerAtTheStart) {
  fs::path file = dir_ / "intro.png";
  GameRun run = play("--level 1 --frames 60 --screenshot " + file.string(), {});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.frames.back()["window"], "GetReady");
  EXPECT_EQ(run.frames.back()["timeScale"], 0.0);
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(reddish(shot.at(180, 152)));  // the "Level 1" band across the middle
  // The "Get Ready!" band below it: a light panel.
  EXPECT_GT(brightness(shot.at(200, 205)), 550);
}

TEST_F(FlowScreens, PauseDuringThePipesBlackFadeStaysReadable) {
  // Level 1: run under the blocks overhead, hop onto the first pipe, stand on it, go down; pause
  // at the darkest point of the fade that takes the hero to the bonus room. (Hops among the
  // blocks would land the hero on them and off the pipe's rhythm.)
  std::vector<std::string> in = {"140 Right down", "140 Z down"};
  for (int f = 235; f < 480; f += 30) {
    in.push_back(std::to_string(f) + " Space down");
    in.push_back(std::to_string(f + 8) + " Space up");
  }
  for (const char* l : {"498 Right up", "498 Z up", "530 Down down", "534 Down up",
                        "640 Escape down", "642 Escape up"})
    in.emplace_back(l);
  fs::path file = dir_ / "pause_in_fade.png";
  GameRun run = play("--level 1 --frames 700 --screenshot " + file.string(), in);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.frames.back()["window"], "PauseGUI");
  ASSERT_GT(double(run.frames.back()["hero"]["x"]), 350.0);  // it went down the pipe
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_LT(brightness(shot.at(20, 330)), 60);  // the level behind is black with the fade
  // The window in front of the fade: the orange resume button, the red title, the light panel.
  Rgb resume = shot.at(300, 155);
  EXPECT_GT(resume.r, 180) << resume.r << "," << resume.g << "," << resume.b;
  EXPECT_TRUE(reddish(shot.at(320, 76)));
  EXPECT_GT(brightness(shot.at(225, 260)), 550);
}

}  // namespace
}  // namespace teko::flowtest
