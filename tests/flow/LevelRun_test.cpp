// Whole levels played by the game's executable from input files: level 1 to the flag and the
// saved result, a fall into a pit, a checkpoint with a revive at it.
#include <cmath>

#include "tests/flow/FlowRun.h"

namespace teko::flowtest {
namespace {

// Runs right from the start and hops every half second: that clears every gap and step of
// level 1 and reaches the flag low on the pole.
std::vector<std::string> runAndHop() {
  std::vector<std::string> in = {"140 Right down", "140 Z down"};
  for (int f = 145; f < 2400; f += 30) {
    in.push_back(std::to_string(f) + " Space down");
    in.push_back(std::to_string(f + 8) + " Space up");
  }
  return in;
}

using FlowLevelRun = FlowRunTest;

TEST_F(FlowLevelRun, LevelOnePlayedToTheFlagSavesTheResult) {
  GameRun run = play("--level 1 --until finish --frames 4000", runAndHop());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const int flag = run.frameOf("flag");
  const int finish = run.frameOf("finish");
  ASSERT_GE(flag, 0) << run.log;
  ASSERT_GT(finish, flag);
  EXPECT_EQ(run.frames.back()["outcome"], "finish");

  // The height bonus of the touch is in the score from that frame on.
  const json& touched = run.at(flag);
  const int bonus = touched["flagBonus"];
  EXPECT_TRUE(bonus == 500 || bonus == 1000 || bonus == 1500 || bonus == 2000 || bonus == 2500);
  EXPECT_EQ(int(touched["score"]), int(run.at(flag - 1)["score"]) + bonus);
  // Slide (1.105 s), castle walk (2 s), 3 s wait and 1 s fade: about 7.1 s of 60 frames.
  EXPECT_NEAR(finish - flag, 7.1 * 60, 12);
  // The walk ends 14.6 right of the pole.
  EXPECT_GT(double(run.at(finish)["hero"]["x"]), double(touched["hero"]["x"]) + 13);
  EXPECT_EQ(run.at(finish)["window"], "LevelFinishGUI");

  const int score = run.at(finish)["score"];
  ASSERT_TRUE(run.prefs.is_object()) << run.log;
  EXPECT_EQ(run.prefs["POINTS1"], score);
  EXPECT_EQ(run.prefs["STARS1"], run.at(finish)["stars"]);
  EXPECT_EQ(run.prefs["UNLOCKED_LEVELS2"], 1);
  EXPECT_EQ(run.prefs["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(run.prefs["PLAYER_STATE"], "1;1");
  EXPECT_EQ(run.prefs["COINS"], run.at(finish)["coins"]);
}

TEST_F(FlowLevelRun, FallingIntoAPitDiesWithoutTheImpulseAndOpensGameOver) {
  // Level 1's first gap, walked into.
  GameRun run = play("--level 1 --frames 700", {"140 Right down"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const int death = run.frameOf("death");
  ASSERT_GE(death, 0) << run.log;
  const int window = run.frameOf("gameover", death);
  ASSERT_GE(window, 0);
  EXPECT_EQ(window - death, 90);  // 1.5 s
  // No fall-off impulse: the hero stays where it left the view.
  const json& at = run.at(death)["hero"];
  for (int f = death; f <= window; ++f) {
    EXPECT_EQ(run.at(f)["hero"]["x"], at["x"]);
    EXPECT_EQ(run.at(f)["hero"]["y"], at["y"]);
  }
  EXPECT_LT(double(at["y"]), 4.0);  // below the ground's top
  EXPECT_EQ(run.at(window)["window"], "TimeoutGUI");
  EXPECT_EQ(run.at(window)["timeScale"], 1.0);  // the game-over window leaves time running
  EXPECT_EQ(run.frameOf("revive_offer"), -1);
}

TEST_F(FlowLevelRun, CheckpointDeathAndReturnRestoreTheSnapshot) {
  // Walk through three coins, the checkpoint and two more coins into the pit; back at the
  // checkpoint by Enter on the game-over window (its return-to-checkpoint button).
  GameRun run = play("--level-file " + (kMaps / "checkpoint.tmj").string() + " --frames 900",
                     {"10 Right down", "450 Right up", "540 Return down", "542 Return up"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const int cp = run.frameOf("checkpoint");
  ASSERT_GE(cp, 0) << run.log;
  const json& snap = run.at(cp);
  EXPECT_EQ(snap["coins"], 3);
  EXPECT_EQ(snap["score"], 3 * 50 + 200);
  const int death = run.frameOf("death", cp);
  ASSERT_GT(death, cp);
  EXPECT_GT(int(run.at(death)["coins"]), 3);  // two more after the post
  ASSERT_GE(run.frameOf("revive_offer", death), 0);

  const int revive = run.frameOf("revive", death);
  ASSERT_GT(revive, 0) << run.log;
  const json& back = run.at(revive);
  // The post stands at (34, 6): the hero comes back at post + (0.7, -1.5).
  EXPECT_NEAR(double(back["hero"]["x"]), 34.7, 1e-3);
  EXPECT_NEAR(double(back["hero"]["y"]), 4.5, 1e-3);
  EXPECT_FALSE(bool(back["hero"]["isDead"]));
  EXPECT_EQ(back["coins"], snap["coins"]);
  EXPECT_EQ(back["score"], snap["score"]);
  EXPECT_EQ(back["bullets"], snap["bullets"]);
  EXPECT_EQ(back["mapBounds"], snap["mapBounds"]);
  EXPECT_EQ(back["window"], nullptr);

  // The start banner again, then the timer goes on from the checkpoint's time.
  int playing = -1;
  for (int f = revive + 1; f < int(run.frames.size()); ++f)
    if (run.at(f)["window"] == nullptr && run.at(f)["timeScale"] == 1.0) {
      playing = f;
      break;
    }
  ASSERT_GT(playing, revive + 2) << "no start banner after the revive";
  EXPECT_EQ(run.at(playing)["timer"], snap["timer"]);
  EXPECT_NE(run.at(death)["timer"], snap["timer"]);  // the fall took time off
}

}  // namespace
}  // namespace teko::flowtest
