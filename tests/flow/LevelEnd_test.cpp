// The end of a level in the game's own process: the flag bonus by height, the stars and the best
// score, the count-up, the level-complete window of the last level, pausing after the flag.
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

constexpr float kFlagY = 4 + 7.8f;  // finish.tmj: ground at 4, the flag's trigger 7.8 above it

// Puts the hero, held still, at height h of the flag (h = y - flag y + 7) next to the pole.
int touchFlagAt(FlowWorld& w, float h) {
  PlayerController* p = w.hero();
  engine::GameObject* trigger = w.engine().scene().find("FlagTrigger");
  if (!p || !trigger) return -2;
  p->rigid->setBodyType(engine::BodyType::Kinematic);
  p->rigid->setVelocity({0, 0});
  p->gameObject().setPosition({trigger->position().x - 0.5f, kFlagY - 7 + h, 0});
  w.frames(2);
  return w.record() ? w.record()->flagBonus : -1;
}

struct BandCase {
  float h;
  int bonus;
};

TEST(FlowFlagBonus, ExactBandEdges) {
  for (BandCase c : {BandCase{-1, 500},
                     {4, 500},
                     {5.5f, 1000},
                     {7, 1500},
                     {8.5f, 2000},
                     {8.5001f, 2500},
                     {30, 2500}})
    EXPECT_EQ(flagBonusForHeight(c.h), c.bonus) << "h = " << c.h;
}

TEST(FlowFlagBonus, TouchingThePoleAtEachBandEdge) {
  for (BandCase c : {BandCase{3.98f, 500},
                     {4.02f, 1000},
                     {5.48f, 1000},
                     {5.52f, 1500},
                     {6.98f, 1500},
                     {7.02f, 2000},
                     {8.48f, 2000},
                     {8.52f, 2500}}) {
    FlowWorld w("finish.tmj");
    ASSERT_TRUE(w.playing());
    const int before = w.gm().score;
    EXPECT_EQ(touchFlagAt(w, c.h), c.bonus) << "h = " << c.h;
    EXPECT_EQ(w.gm().score, before + c.bonus);
    EXPECT_TRUE(w.hero()->levelFinished);
  }
}

// Finishes at once with `score` of `maxScore` and lets the count-up run out.
void finishWith(FlowWorld& w, int score, int maxScore) {
  w.gm().maxScore = maxScore;
  w.gm().score = score;
  w.hero()->levelFinished = true;
  w.hero()->LevelFinished(false);
}

int litStars(FlowWorld& w) {
  int n = 0;
  for (engine::Image* s : w.menus()->LevelFinishStars)
    n += s->sprite() == w.menus()->StarEnabledSprite;
  return n;
}

bool countUpDone(FlowWorld& w) { return w.record() && w.record()->countUpDone; }

TEST(FlowStars, SixtyAndSeventyFivePercentOfTheMaximum) {
  struct Case {
    int score, stars;
  };
  // 599 is the case where the count-up's last step (14) would run past 600.
  for (Case c : {Case{0, 1}, {599, 1}, {600, 2}, {749, 2}, {750, 3}, {1000, 3}}) {
    FlowWorld w("finish.tmj");
    ASSERT_TRUE(w.playing());
    finishWith(w, c.score, 1000);
    EXPECT_EQ(w.engine().prefs().getInt("STARS1"), c.score > 0 ? c.stars : 0) << c.score;
    ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 200)) << c.score;
    EXPECT_EQ(litStars(w), c.stars) << c.score;
    EXPECT_EQ(w.record()->stars, c.stars);
    EXPECT_EQ(w.menus()->ScoreLevelFinishText->text(), "Score: " + std::to_string(c.score));
  }
  EXPECT_EQ(starsForScore(0, 0), 3);  // a level without anything to score
}

TEST(FlowStars, ReplayWithALowerScoreKeepsTheBest) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) {
    p.setInt("POINTS1", 5000);
    p.setInt("STARS1", 3);
    p.setInt("MAX_UNLOCKED_LVL", 10);
  });
  ASSERT_TRUE(w.playing());
  finishWith(w, 1200, 2000);
  ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 300));
  auto& prefs = w.engine().prefs();
  EXPECT_EQ(prefs.getInt("POINTS1"), 5000);
  EXPECT_EQ(prefs.getInt("STARS1"), 3);
  EXPECT_EQ(prefs.getInt("MAX_UNLOCKED_LVL"), 10);
  EXPECT_FALSE(w.record()->newHighScore);
  EXPECT_EQ(w.menus()->HighscoreText->text(), "HIGHSCORE: 5000");
  EXPECT_TRUE(w.menus()->HighscoreText->gameObject().activeSelf());
}

TEST(FlowStars, ANewBestIsSavedAndAnnounced) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("POINTS1", 100); });
  ASSERT_TRUE(w.playing());
  finishWith(w, 1200, 2000);
  ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 300));
  EXPECT_EQ(w.engine().prefs().getInt("POINTS1"), 1200);
  EXPECT_EQ(w.engine().prefs().getInt("STARS1"), 2);
  EXPECT_EQ(w.menus()->HighscoreText->text(), "NEW HIGHSCORE!!!");
}

TEST(FlowCountUp, EndsForEveryScoreAndCountsOnRealTime) {
  // A score under 40 has a count-up step of 0 by score / 40: it must end all the same.
  for (int score : {0, 1, 25, 39, 40, 4000}) {
    FlowWorld w("finish.tmj");
    ASSERT_TRUE(w.playing());
    finishWith(w, score, 10000);
    w.engine().time().timeScale = 0;  // real time: a stopped game does not stop it
    ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 41 * 3 + 5)) << score;
    EXPECT_EQ(w.menus()->ScoreLevelFinishText->text(), "Score: " + std::to_string(score));
    EXPECT_TRUE(w.menus()->levelCompleteNextLevelButton->interactable());
    EXPECT_TRUE(w.menus()->levelCompleteMenuButton->interactable());
  }
}

TEST(FlowLevelComplete, ButtonsWaitForTheCountUp) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  finishWith(w, 2000, 4000);
  EXPECT_TRUE(w.menus()->LevelFinishGUI->activeSelf());
  EXPECT_FALSE(w.menus()->levelCompleteRestartButton->interactable());
  EXPECT_FALSE(w.menus()->HighscoreText->gameObject().activeSelf());
  ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 200));
  EXPECT_TRUE(w.menus()->levelCompleteRestartButton->interactable());
}

TEST(FlowLevelComplete, LastLevelHasNoNextButtonAndCentresTheOtherTwo) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  auto x = [](engine::Button* b) {
    return b->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
  };
  const engine::Vec2 restartBefore = x(m->levelCompleteRestartButton);
  w.gm().CurrentLevel = 120;
  finishWith(w, 500, 1000);
  EXPECT_FALSE(m->levelCompleteNextLevelButton->gameObject().activeSelf());
  EXPECT_EQ(x(m->levelCompleteRestartButton).x, -60);
  EXPECT_EQ(x(m->levelCompleteMenuButton).x, 60);
  EXPECT_EQ(x(m->levelCompleteRestartButton).y, restartBefore.y);
  EXPECT_EQ(m->LevelCompleteText->text(), "LEVEL COMPLETE");
  ASSERT_TRUE(w.until([&] { return countUpDone(w); }, 200));
  EXPECT_EQ(w.engine().prefs().getInt("MAX_UNLOCKED_LVL", 1), 1);  // no level 121 to open
  EXPECT_FALSE(w.engine().prefs().hasKey("UNLOCKED_LEVELS121"));
  // Enter on the last level's window restarts instead of going on.
  w.press(engine::key::Return);
  w.frames(3);
  EXPECT_EQ(w.gm().CurrentLevel, 120);
}

TEST(FlowLevelComplete, EarlierLevelKeepsItsThreeButtons) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  finishWith(w, 500, 1000);
  GameMenusController* m = w.menus();
  EXPECT_TRUE(m->levelCompleteNextLevelButton->gameObject().activeSelf());
  EXPECT_NE(m->levelCompleteRestartButton->gameObject()
                .getComponent<engine::RectTransform>()
                ->anchoredPosition()
                .x,
            -60);
}

TEST(FlowPause, EscapePausesAndResumesButNotAfterTheFlag) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.press(engine::key::Escape);
  EXPECT_TRUE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 0);
  EXPECT_FALSE(m->MainGUI->activeSelf());
  m->PauseGame(false);  // already paused: nothing changes
  EXPECT_TRUE(m->PauseGUI->activeSelf());
  w.press(engine::key::Escape);
  EXPECT_FALSE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);

  // Walk to the flag; from then on a pause request does nothing.
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.hero()->levelFinished; }, 600));
  w.key(engine::key::Right, false);
  w.press(engine::key::Escape);
  m->PauseGame(false);
  m->PauseGame(true);
  EXPECT_FALSE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);
}

}  // namespace
}  // namespace teko::flowtest
