// The ways between the menu's level list and the levels, in the game's own process.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/FlowWorld.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/StartGame.h"
#include "ui/UiFactory.h"

namespace teko::flowtest {
namespace {

// The finish is staged by hand: the test sets the score and the finished flag and calls
// LevelFinished itself, so nothing here depends on the hero reaching the goal.
TEST(FlowMenu, EnterOnTheLevelCompleteWindowGoesToTheNextLevel) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().score = 100;
  w.hero()->levelFinished = true;
  w.hero()->LevelFinished(false);
  // Enter is pressed only once the score's count-up has ended; the wait gives up after 200 frames
  // and fails the test there.
  ASSERT_TRUE(w.until([&] { return w.record()->countUpDone; }, 200));
  w.press(engine::key::Return);
  w.frames(6);
  EXPECT_EQ(w.gm().CurrentLevel, 2);
  EXPECT_EQ(w.engine().scene().name(), "GameScene");
}

TEST(FlowMenu, EscapeOnTheGameOverWindowGoesToTheLevelList) {
  // The privacy dialog was confirmed before: the level list takes the keys at once.
  FlowWorld w("finish.tmj", [](engine::Preferences& p) { p.setInt("COOKIES_DISPLAYED", 1); });
  ASSERT_TRUE(w.playing());
  w.hero()->Die(false);
  // The window does not open in the frame of the death, so the test polls for up to 120 frames,
  // two seconds at 60 frames a second.
  ASSERT_TRUE(w.until([&] { return w.menus()->TimeoutGUI->activeSelf(); }, 120));
  w.press(engine::key::Escape);
  w.frames(6);
  ASSERT_EQ(w.engine().scene().name(), "MenuScene");
  w.frame();
  auto* menu = w.engine().scene().findComponent<StartGame>();
  ASSERT_NE(menu, nullptr);
  // Back from a level: the level map, not the title.
  EXPECT_TRUE(menu->LevelSelectGUI->activeSelf());
  EXPECT_FALSE(menu->MenuGUI->activeSelf());
  auto& buttons = menu->worlds->levelButtons;
  // Checked before any indexing. The list counts from 0, so buttons[0] is level 1 and buttons[1]
  // is level 2.
  ASSERT_EQ(buttons.size(), 120u);
  EXPECT_FALSE(buttons[0]->locked);
  EXPECT_TRUE(buttons[1]->locked);  // level 2 is not unlocked

  // Called directly, with no click or key in between, so the lock has to hold in the load itself.
  // Two frames are enough to tell: the Enter below changes the scene within the same two.
  buttons[1]->LoadLevel();  // a locked level does not start
  w.frames(2);
  EXPECT_EQ(w.engine().scene().name(), "MenuScene");
  w.press(engine::key::Return);  // the focus starts on level 1
  w.frames(2);
  EXPECT_EQ(w.engine().scene().name(), "GameScene");
  EXPECT_EQ(w.gm().CurrentLevel, 1);
}

TEST(FlowMenu, LevelButtonsShowTheirBestStarsFromTheAtlas) {
  FlowWorld w("finish.tmj", [](engine::Preferences& p) {
    // Level 4 is unlocked but gets no STARS4 entry, so its missing badge comes from having no
    // stars and not from the lock.
    for (int level = 1; level <= 4; ++level) p.setInt("UNLOCKED_LEVELS" + std::to_string(level), 1);
    p.setInt("STARS1", 1);
    p.setInt("STARS2", 2);
    p.setInt("STARS3", 3);
  });
  w.engine().loadSceneNow("MenuScene");
  auto* menu = w.engine().scene().findComponent<StartGame>();
  ASSERT_NE(menu, nullptr);
  // Level N was saved with N stars, so badges[level - 1] fits: level 3 takes index 2, the
  // three-star name. Level 4 would read past the end, which the continue below prevents.
  const char* badges[] = {"level_badge_1_star", "level_badge_2_stars", "level_badge_3_stars"};
  for (int level = 1; level <= 4; ++level) {
    LevelButton* b = menu->worlds->levelButtons[size_t(level - 1)];
    engine::GameObject* stars = b->gameObject().findChild("Stars");
    ASSERT_NE(stars, nullptr);
    if (level == 4) {
      EXPECT_FALSE(stars->activeSelf()) << "no badge for a level never finished";
      continue;
    }
    ASSERT_TRUE(stars->activeSelf()) << "level " << level;
    const engine::Sprite* badge = ui::uiSprite(badges[level - 1]);
    // Without this check a missing sprite could pass unnoticed, as a null image sprite would equal
    // a null badge. The comparison after it is by pointer, so both must be the very same sprite
    // object.
    ASSERT_NE(badge, nullptr) << badges[level - 1] << " is not in the atlas";
    EXPECT_EQ(stars->getComponent<engine::Image>()->sprite(), badge) << "level " << level;
  }
}

TEST(FlowMenu, APauseWithAnAdvertShowsItOnThePausePlacement) {
  // Both recorders are declared before the world, so they exist when the level starts and are
  // destroyed after it.
  ReadyAdverts ads;
  RecordedEvents events;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.press(engine::key::Escape);
  ASSERT_EQ(ads.shown, (std::vector<std::string>{"Pause"}));
  EXPECT_FALSE(w.menus()->PauseGUI->activeSelf());  // opens 0.5 s after the advert
  // Half a second is 30 frames at 60 a second; 32 leaves two to spare.
  w.frames(32);
  EXPECT_TRUE(w.menus()->PauseGUI->activeSelf());
  EXPECT_EQ(events.count("interstitial_ads_impression"), 1);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

// Centre of an interface object in canvas units.
using testsupport::centreOf;

// Only a point is passed, never a button, so what lies at that point decides what the click does.
void click(FlowWorld& w, engine::Vec2 at) { testsupport::mouseClick(w.engine(), at); }

TEST(FlowMouse, PauseButtonThenResumeByClicks) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  click(w, centreOf(m->pauseButton->gameObject()));
  ASSERT_TRUE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 0);
  click(w, centreOf(m->pauseResumeButton->gameObject()));
  EXPECT_FALSE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);
  // A click on the window's dimmed backdrop while paused does nothing behind it.
  click(w, centreOf(m->pauseButton->gameObject()));
  click(w, {20, 20});
  EXPECT_TRUE(m->PauseGUI->activeSelf());
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

// Press and release each get a frame of their own, so the game sees the button held in one frame
// and let go in the next. A call therefore moves the game on by two frames.
void padPress(FlowWorld& w, engine::PadButton b) {
  engine::Input::get()->injectPadButton(0, b, true);
  w.frame();
  engine::Input::get()->injectPadButton(0, b, false);
  w.frame();
}

TEST(FlowGamepad, StartPausesAndTheSouthButtonConfirms) {
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  GameMenusController* m = w.menus();
  padPress(w, engine::PadButton::Start);
  ASSERT_TRUE(m->PauseGUI->activeSelf());
  padPress(w, engine::PadButton::South);  // resume
  EXPECT_FALSE(m->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);

  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return m->TimeoutGUI->activeSelf(); }, 120));
  // Each load of the level adds one to this count, so a rise from 1 to 2 proves a real reload,
  // where a closed window alone would not.
  const int plays = w.engine().prefs().getInt("Level_1_play_count");
  padPress(w, engine::PadButton::South);  // restart: no checkpoint to go back to
  w.frames(3);
  EXPECT_EQ(w.engine().prefs().getInt("Level_1_play_count"), plays + 1);
}

}  // namespace
}  // namespace teko::flowtest

namespace teko::flowtest {
namespace {

// An advert is ready here, so its absence is due to the reward flag set below and not to a lack of
// adverts. Six frames are also far fewer than the 30 that the wait after an advert takes.
TEST(FlowMenu, NextLevelAfterTheTripledRewardOffersNoInterstitial) {
  ReadyAdverts ads;
  RecordedEvents events;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.gm().playerShiftCoinsX3OnGameOver = true;
  w.menus()->LoadNextLevel();
  w.frames(6);
  EXPECT_EQ(w.gm().CurrentLevel, 2);
  EXPECT_TRUE(ads.shown.empty());
  EXPECT_EQ(events.count("watch_interstitial_ad"), 0);
}

TEST(FlowMenu, NextLevelWithAnAdvertWaitsHalfASecond) {
  ReadyAdverts ads;
  FlowWorld w("finish.tmj");
  ASSERT_TRUE(w.playing());
  w.menus()->LoadNextLevel();
  // Checked with no frame in between: the advert is shown within the call, and only the change of
  // level is delayed.
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"PlacementLevelFinish"}));
  // The two waits bracket the 30 frames of half a second: after 25 the level is still 1, after 35
  // in total it is 2.
  w.frames(25);
  EXPECT_EQ(w.gm().CurrentLevel, 1);
  w.frames(10);
  EXPECT_EQ(w.gm().CurrentLevel, 2);
}

}  // namespace
}  // namespace teko::flowtest
