// The menus through the game's executable: the title first, the level map, a level started by
// keys, the title as drawn.
#include <gtest/gtest.h>

#include "tests/flow/FlowRun.h"
#include "tests/support/Screenshot.h"

namespace teko::menutest {
namespace {

using flowtest::FlowRunTest;
namespace fs = std::filesystem;

class MenuRun : public FlowRunTest {
 protected:
  void SetUp() override {
    FlowRunTest::SetUp();
    std::ofstream(dir_ / "data" / "preferences.json")
        << R"({"COOKIES_DISPLAYED": 1, "COINS": 1234})";
  }
};

TEST_F(MenuRun, TheTitleFirstThenTheMapThenLevelOneByEnter) {
  const auto run = play("--scene MenuScene --frames 40",
                        {"10 Return down", "11 Return up", "20 Return down", "21 Return up"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_GE(run.frames.size(), 40u);
  EXPECT_EQ(run.at(5)["screen"], "MenuGUI");
  EXPECT_EQ(run.at(15)["screen"], "LevelSelectGUI");
  EXPECT_EQ(run.at(39)["scene"], "GameScene");
  EXPECT_EQ(run.at(39)["level"], 1);
}

TEST_F(MenuRun, EscapeOnTheTitleAsksAndQuitEndsTheRun) {
  const auto run =
      play("--scene MenuScene --frames 200", {"10 Escape down", "11 Escape up", "20 Left down",
                                              "21 Left up", "30 Return down", "31 Return up"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.at(15)["screen"], "QuitGUI");
  EXPECT_LT(run.frames.size(), 60u) << "the run ended at the question's answer";
}

TEST_F(MenuRun, TheTitleShowsTheBalanceThePlayButtonAndTheChosenHero) {
  const fs::path shot = dir_ / "title.png";
  const auto run = play("--scene MenuScene --frames 10 --screenshot " + shot.string(), {});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  testsupport::Screenshot s(shot);
  ASSERT_TRUE(s.ok());
  // The PLAY button's orange in the middle of the view; the hero card's blue at the top right.
  const testsupport::Rgb play = s.at(300, 210);
  EXPECT_GT(play.r, 180);
  EXPECT_LT(play.b, 90);
  const testsupport::Rgb card = s.at(570, 20);
  EXPECT_GT(card.b, card.r);
}

}  // namespace
}  // namespace teko::menutest

namespace teko::menutest {
namespace {

// Level 1 with the built-in advert service: the walk to the checkpoint, then no jump over the
// next gap.
class LevelWithAdvertsRun : public flowtest::FlowRunTest {
 protected:
  void SetUp() override {
    FlowRunTest::SetUp();
    std::ofstream(dir_ / "data" / "settings.json")
        << R"({"advertService": "builtin", "interstitialsAndBanners": false})";
    std::ofstream(dir_ / "data" / "preferences.json")
        << R"({"TUTORIAL_SHOWED": 1, "TUTORIAL_RESUME_CHECKPOINT_SHOWED": 1})";
  }
};

TEST_F(LevelWithAdvertsRun, ADeathPastTheCheckpointOffersTheReviveForFiveSecondsThenGameOver) {
  std::vector<std::string> input;
  std::ifstream walk(fs::path(TEKO_TEST_DIR) / "level" / "level1_walkthrough.txt");
  for (std::string line; std::getline(walk, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (std::stoi(line) > 1100) break;  // the jump over the gap after the checkpoint is left out
    input.push_back(line);
  }
  const auto run = play("--level-file " + flowtest::kLevel1.string() + " --frames 1700", input);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const int offer = run.frameOf("revive_offer");
  ASSERT_GT(offer, run.frameOf("checkpoint"));
  EXPECT_EQ(run.at(offer + 1)["window"], "ReviveGUI");
  EXPECT_EQ(run.at(offer + 5 * 60 - 10)["window"], "ReviveGUI");
  EXPECT_EQ(run.at(offer + 5 * 60 + 10)["window"], "TimeoutGUI");
}

}  // namespace
}  // namespace teko::menutest

namespace teko::menutest {
namespace {

// The way through the game: the title, the map, level 1 (the flow tests' short map with its flag)
// by Enter, held Right to the flag, the level-complete window, back to the map.
TEST_F(MenuRun, TitleMapLevelOneFinishAndBackToTheMapWithItsStars) {
  const std::vector<std::string> input = {"10 Return down",   "11 Return up",   "20 Return down",
                                          "21 Return up",     "200 Right down", "1000 Right up",
                                          "1010 Escape down", "1011 Escape up"};
  const auto run = play("--scene MenuScene --level-file " +
                            (flowtest::kMaps / "finish.tmj").string() + " --frames 1100",
                        input);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const int finish = run.frameOf("finish");
  ASSERT_GT(finish, 0) << "level 1 was finished";
  EXPECT_EQ(run.at(finish)["level"], 1);
  const flowtest::json& last = run.frames.back();
  EXPECT_EQ(last["scene"], "MenuScene");
  EXPECT_EQ(last["screen"], "LevelSelectGUI");
  EXPECT_GE(run.prefs["STARS1"].get<int>(), 1);
  EXPECT_EQ(run.prefs["UNLOCKED_LEVELS2"], 1);
}

}  // namespace
}  // namespace teko::menutest
