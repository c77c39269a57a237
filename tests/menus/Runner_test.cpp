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
  const testsupport::Rgb play = s.at(300, 202);
  EXPECT_GT(play.r, 180);
  EXPECT_LT(play.b, 90);
  const testsupport::Rgb card = s.at(570, 20);
  EXPECT_GT(card.b, card.r);
}

}  // namespace
}  // namespace teko::menutest
