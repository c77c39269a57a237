// The in-level windows and ways out, in the game's own process: timeout and game over with their
// first-play events, the return-to-checkpoint button, the hurry-up banner, leaving a window that
// stopped the game while an interstitial was shown, the tutorial and the rate dialog.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/flow/FlowWorld.h"

namespace teko::flowtest {
namespace {

bool isOn(engine::GameObject* o) { return o && o->activeInHierarchy(); }

// A player who has read the first-play card already: the clock runs from the start banner's end.
void tutorialSeen(engine::Preferences& p) { p.setInt("TUTORIAL_SHOWED", 1); }

// The level scene was loaded again: each load counts one more play of the level.
int plays(FlowWorld& w) { return w.engine().prefs().getInt("Level_1_play_count"); }

TEST(FlowWindows, FirstPlayTimeoutLogsTheLoseEventOnce) {
  RecordedEvents events;
  FlowWorld w("finish.tmj", tutorialSeen);
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.hero()->time = 1;
  // 1 s to 0, 1 s more to the death, 0.8 s + 2 s of the fall.
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 60 * 6));
  EXPECT_EQ(m->TimeoutText->text(), "TIMEOUT");
  EXPECT_EQ(w.timeScale(), 0);
  EXPECT_FALSE(m->reinstantiateButton->interactable());  // no checkpoint in this play
  EXPECT_EQ(events.count("Level_1_firsttimeplay_lose"), 1);

  // Restart from the stopped game: the second play of the level logs nothing of the kind.
  w.press(engine::key::Return);
  ASSERT_TRUE(w.until([&] { return plays(w) == 2; }, 30));
  ASSERT_TRUE(w.playing());
  w.hero()->time = 1;
  ASSERT_TRUE(w.until([&] { return isOn(w.menus()->TimeoutGUI); }, 60 * 6));
  EXPECT_EQ(events.count("Level_1_firsttimeplay_lose"), 1);
  EXPECT_EQ(events.count("Level_1_firsttimeplay_win"), 0);
}

TEST(FlowWindows, FirstPlayGameOverLogsNoLoseEvent) {
  RecordedEvents events;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.hero()->Die(true);
  ASSERT_TRUE(w.until([&] { return isOn(w.menus()->TimeoutGUI); }, 60 * 4));
  EXPECT_EQ(w.menus()->TimeoutText->text(), "YOU DIED !");
  EXPECT_EQ(w.timeScale(), 1);
  EXPECT_EQ(events.count("Level_1_firsttimeplay_lose"), 0);
}

TEST(FlowWindows, DeathWaitsForTheFallBeforeTheWindow) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  const float y0 = w.hero()->position2().y;
  w.hero()->Die(true);
  EXPECT_TRUE(w.hero()->isDead);
  EXPECT_FALSE(m->MainGUI->activeSelf());
  w.frames(int(0.8 * 60) + 10);
  EXPECT_GT(w.hero()->position2().y, y0);  // thrown up by the impulse, through everything
  EXPECT_FALSE(isOn(m->TimeoutGUI));
  EXPECT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 2 * 60 + 5));
  w.hero()->Die(true);  // dying twice does nothing more
  EXPECT_TRUE(isOn(m->TimeoutGUI));
}

TEST(FlowWindows, RevivePutsBackCoinsOfTheCheckpointAndThoseWonAfter) {
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 600));
  const int coins = w.gm().coins();
  const int time = w.hero()->time;
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 900));
  w.key(engine::key::Right, false);
  EXPECT_TRUE(m->reinstantiateButton->interactable());
  w.gm().coinsEarnedAtLevelFail = 50;  // the game-over video's coins
  m->reinstantiateButton->click();
  EXPECT_EQ(w.gm().coins(), coins + 50);
  EXPECT_EQ(w.gm().coinsEarnedAtLevelFail, 0);
  EXPECT_EQ(m->CoinsText->text(), std::to_string(coins + 50));
  // The HUD is back at once: its clock shows the checkpoint's time, not the time of the death.
  EXPECT_TRUE(m->MainGUI->activeSelf());
  EXPECT_EQ(m->TimeText->text(), std::to_string(time));
  EXPECT_FALSE(isOn(m->TimeoutGUI));
  w.frames(3);
  EXPECT_TRUE(isOn(m->GetReadyGUI));  // the start banner again
  ASSERT_TRUE(w.playing());
  EXPECT_EQ(w.hero()->time, time);
  EXPECT_FALSE(w.hero()->isDead);
}

TEST(FlowWindows, HurryUpAtFiftySecondsForFiveSeconds) {
  FlowWorld w("finish.tmj", tutorialSeen);
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.hero()->time = 51;
  ASSERT_TRUE(w.until([&] { return w.hero()->time == 50; }, 70));
  EXPECT_FALSE(isOn(m->HurryUpGUI));
  ASSERT_TRUE(w.until([&] { return w.hero()->time == 49; }, 70));
  EXPECT_TRUE(isOn(m->HurryUpGUI));
  EXPECT_EQ(m->HurryUpText->text(), "Hurry Up!!!");
  EXPECT_EQ(m->TimeText->text(), "49");
  w.frames(5 * 60 + 2);
  EXPECT_FALSE(isOn(m->HurryUpGUI));
}

TEST(FlowWindows, LeavingAStoppedGameAfterAnInterstitialStillHappens) {
  // Pause stops game time; the 0.5 s after an interstitial must still run out.
  ReadyAdverts ads;
  {
    FlowWorld w("finish.tmj");
    ASSERT_TRUE(w.playing());
    GameMenusController* m = w.menus();
    m->PauseGame(false);
    w.frames(40);  // the pause window opens 0.5 s after the interstitial
    ASSERT_TRUE(isOn(m->PauseGUI));
    ASSERT_EQ(w.timeScale(), 0);
    m->pauseRestartButton->click();
    EXPECT_TRUE(w.until([&] { return plays(w) == 2; }, 40));
    EXPECT_EQ(w.engine().scene().name(), "GameScene");
  }
  {
    FlowWorld w("finish.tmj");
    ASSERT_TRUE(w.playing());
    w.menus()->PauseGame(false);
    w.frames(40);
    w.menus()->pauseMenuButton->click();
    EXPECT_TRUE(w.until([&] { return w.engine().scene().name() == "MenuScene"; }, 40));
  }
  EXPECT_GE(ads.shown.size(), 4u);  // two pauses, a restart and a way to the menu
}

TEST(FlowWindows, WithoutAdvertsRestartIsImmediate) {
  FlowWorld w("finish.tmj", tutorialSeen);
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.hero()->time = 0;
  w.hero()->CountDown();  // the timer runs out
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 4 * 60));
  m->timeoutRestartButton->click();
  w.frames(2);  // loaded at the end of the frame, the controller wakes in the next
  EXPECT_EQ(plays(w), 2);
}

TEST(FlowWindows, TutorialShowsOnTheFirstPlayOnly) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  ASSERT_TRUE(isOn(m->tutorialObject));
  EXPECT_TRUE(isOn(m->tutorialSteps[0]));
  for (size_t i = 1; i < m->tutorialSteps.size(); ++i) {
    m->tutorialNextButton->click();
    EXPECT_TRUE(isOn(m->tutorialSteps[i]));
    EXPECT_FALSE(isOn(m->tutorialSteps[i - 1]));
  }
  w.press(engine::key::Return);  // Enter turns the last page: done
  EXPECT_FALSE(isOn(m->tutorialObject));
  EXPECT_EQ(w.engine().prefs().getInt("TUTORIAL_SHOWED"), 1);
  m->ResumeGame();
  EXPECT_FALSE(isOn(m->tutorialObject));
}

TEST(FlowWindows, TheClockStandsWhileTheFirstPlayCardWaitsAndTheCardClosesOnceTheHeroMovesOn) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  ASSERT_TRUE(isOn(m->tutorialObject));
  const int start = w.hero()->time;
  w.frames(60 * 5);  // reading it
  EXPECT_EQ(w.hero()->time, start);
  EXPECT_TRUE(isOn(m->tutorialObject));
  // A step or two is not moving on; walking off is.
  w.key(engine::key::Right, true);
  w.frames(6);
  EXPECT_TRUE(isOn(m->tutorialObject));
  w.frames(60);
  EXPECT_FALSE(isOn(m->tutorialObject));
  w.key(engine::key::Right, false);
  w.frames(60 * 3);
  EXPECT_LE(w.hero()->time, start - 2);
  EXPECT_GE(w.hero()->time, start - 4);
}

TEST(FlowWindows, RateDialogOnEverySixthCompletedLevel) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  std::vector<int> shownAt;
  for (int level = 1; level <= 13; ++level) {
    m->RateGUI->setActive(false);
    m->EnableLevelFinishButtons();
    if (m->RateGUI->activeSelf()) shownAt.push_back(level);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{6, 12}));
  w.engine().prefs().setInt("RATE_WAS_DONE", 1);
  for (int level = 0; level < 6; ++level) m->EnableLevelFinishButtons();
  EXPECT_FALSE(m->RateGUI->activeSelf());
}

TEST(FlowWindows, BlackFadeInAndOut) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  m->fadeInAndOutBlack();
  w.frames(18);  // 0.3 s: black
  EXPECT_GT(m->fadeInOutImage->color().a, 0.9f);
  w.frames(20);  // and clear again 0.3 s later
  EXPECT_LT(m->fadeInOutImage->color().a, 0.05f);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowWindows, LosingTheFocusPausesAPlayingGameOnly) {
  FlowWorld w("finish.tmj");
  GameMenusController* m = w.menus();
  w.engine().setApplicationPaused(true);  // during the intro banner: no pause over it
  w.engine().setApplicationPaused(false);
  EXPECT_FALSE(m->PauseGUI->activeSelf());
  ASSERT_TRUE(w.playing());
  w.engine().setApplicationPaused(true);
  EXPECT_TRUE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 0);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowWindows, NoPauseDuringTheStartBannerAfterARevive) {
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 900));
  w.key(engine::key::Right, false);
  ASSERT_TRUE(w.gm().checkpointReached);
  m->reinstantiateButton->click();
  ASSERT_TRUE(w.until([&] { return isOn(m->GetReadyGUI); }, 10));
  ASSERT_TRUE(m->MainGUI->activeSelf());  // the HUD is up behind the banner
  w.press(engine::key::Escape);
  EXPECT_FALSE(isOn(m->PauseGUI));
  w.engine().setApplicationPaused(true);
  w.engine().setApplicationPaused(false);
  EXPECT_FALSE(isOn(m->PauseGUI));
  // The banner ends and play goes on with no window in front.
  ASSERT_TRUE(w.playing());
  EXPECT_FALSE(isOn(m->PauseGUI));
  EXPECT_EQ(w.timeScale(), 1);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowWindows, HurryUpBandStepsAsideForTheWindows) {
  FlowWorld w("finish.tmj", tutorialSeen);
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.hero()->time = 50;
  ASSERT_TRUE(w.until([&] { return isOn(m->HurryUpGUI); }, 70));
  w.frames(60);  // one of its five seconds

  w.press(engine::key::Escape);
  ASSERT_TRUE(isOn(m->PauseGUI));
  EXPECT_FALSE(isOn(m->HurryUpGUI));
  w.frames(10 * 60);  // the pause stops its clock
  w.press(engine::key::Escape);
  ASSERT_FALSE(isOn(m->PauseGUI));
  EXPECT_TRUE(isOn(m->HurryUpGUI)) << "back for the rest of its five seconds";
  ASSERT_TRUE(w.until([&] { return !isOn(m->HurryUpGUI); }, 5 * 60));

  // A death while it shows: the game-over window opens without it.
  w.hero()->time = 50;
  ASSERT_TRUE(w.until([&] { return isOn(m->HurryUpGUI); }, 70));
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 2 * 60));
  EXPECT_FALSE(isOn(m->HurryUpGUI));
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowWindows, APauseJustBeforeTheReviveBannerHoldsTheGameUntilResumed) {
  FlowWorld w("checkpoint.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  w.key(engine::key::Right, true);
  ASSERT_TRUE(w.until([&] { return isOn(m->TimeoutGUI); }, 900));
  w.key(engine::key::Right, false);
  m->reinstantiateButton->click();
  ASSERT_FALSE(isOn(m->GetReadyGUI));  // the banner comes two frames later
  m->PauseGame(false);
  ASSERT_TRUE(isOn(m->PauseGUI));
  const int time = w.hero()->time;
  w.frames(4 * 60);  // the banner has come and gone behind the pause window
  EXPECT_FALSE(isOn(m->GetReadyGUI));
  EXPECT_TRUE(isOn(m->PauseGUI));
  EXPECT_EQ(w.timeScale(), 0);
  EXPECT_FALSE(m->MainGUI->activeSelf());
  EXPECT_EQ(w.hero()->time, time);
  w.press(engine::key::Escape);
  EXPECT_FALSE(isOn(m->PauseGUI));
  EXPECT_EQ(w.timeScale(), 1);
  EXPECT_TRUE(m->MainGUI->activeSelf());
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

TEST(FlowWindows, EnterTurnsNoTutorialPageWhileTheHudIsHidden) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  ASSERT_TRUE(isOn(m->tutorialSteps[0]));
  w.hero()->Die(false);  // the HUD, with the card, goes away during the fall
  ASSERT_FALSE(isOn(m->tutorialObject));
  w.press(engine::key::Return);
  EXPECT_EQ(m->currentTutorialStep, 0);
  EXPECT_TRUE(m->tutorialSteps[0]->activeSelf());
}

}  // namespace
}  // namespace teko::flowtest
