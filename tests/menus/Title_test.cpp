// The title: the first screen of a run, its keys, the sound toggle, the splash, the free gift and
// the developers' unlock.
#include <gtest/gtest.h>

#include "core/LaunchOptions.h"
#include "core/PrefsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "tests/menus/MenuWorld.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/MenuFocus.h"
#include "ui/MenuRunState.h"

namespace teko::menutest {
namespace {

// What counts is the first menu of a run, not of a scene: loading the menu scene again in the same
// engine must skip the title.
TEST(Title, TheFirstStartShowsOnlyTheTitleAndAReturnShowsTheMap) {
  MenuStartWorld w;
  StartGame* menu = w.menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->MenuGUI->activeSelf());
  EXPECT_FALSE(menu->LevelSelectGUI->activeSelf());
  w.engine().loadSceneNow("MenuScene");  // the menu again in the same run
  w.frames(2);
  // The menu is fetched anew because the pointer taken above belongs to the scene that was
  // replaced.
  EXPECT_FALSE(w.menu()->MenuGUI->activeSelf());
  EXPECT_TRUE(w.menu()->LevelSelectGUI->activeSelf());
}

TEST(Title, EnterPlaysEscapeGoesBackAndEscapeOnTheTitleAsksBeforeQuitting) {
  MenuStartWorld w;
  StartGame* menu = w.menu();
  w.press(engine::key::Return);  // PLAY has the focus
  EXPECT_TRUE(menu->LevelSelectGUI->activeSelf());
  w.press(engine::key::Escape);
  EXPECT_TRUE(menu->MenuGUI->activeSelf());
  w.press(engine::key::Escape);
  ASSERT_TRUE(menu->QuitGUI->activeSelf());
  // Opening the question must not end the run by itself; quitting takes an answer.
  EXPECT_FALSE(w.engine().quitRequested());
  w.press(engine::key::Return);  // the question's focus is on "stay"
  EXPECT_FALSE(menu->QuitGUI->activeSelf());
  EXPECT_FALSE(w.engine().quitRequested());
  // The same question again, this time moving off "stay" with Left before Enter, which is the path
  // that quits.
  w.press(engine::key::Escape);
  w.press(engine::key::Left);
  w.press(engine::key::Return);
  EXPECT_TRUE(w.engine().quitRequested());
}

TEST(Title, TheArrowsMoveTheFocusDownTheColumn) {
  MenuStartWorld w;
  StartGame* menu = w.menu();
  MenuFocus* f = menu->titleFocus;
  ASSERT_EQ(f->current()->gameObject().name(), "Play");
  w.press(engine::key::Down);
  EXPECT_EQ(f->current()->gameObject().name(), "Store");
  // A second Down reaches the entry below the store, and Enter there opens the wheel.
  w.press(engine::key::Down);
  w.press(engine::key::Return);
  EXPECT_TRUE(menu->WheelGUI->activeSelf());
}

TEST(Title, TheSoundToggleIsSavedAndTheSplashRestoresTheSettingOfNow) {
  MenuStartWorld w([](engine::Preferences& p) { p.setInt("SOUND_ENABLED", 1); });
  StartGame* menu = w.menu();
  // The stored value 1 stands for muted, whatever the key's name suggests, so the run starts with
  // the volume at 0.
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);  // started muted
  menu->pauseBeforeSplash();
  EXPECT_EQ(w.engine().time().timeScale, 0.f);
  menu->MuteSounds();  // sound on while the advert stands
  EXPECT_EQ(prefs::soundMuted().get(), 0);
  menu->resumeAfterSplash();
  // The volume was 0 when the splash began. Putting that back would undo the toggle made
  // meanwhile, so the end of the splash has to go by the saved setting.
  EXPECT_EQ(engine::AudioListener::volume(), 1.f) << "the toggle made since the launch holds";
  EXPECT_EQ(w.engine().time().timeScale, 1.f);
  EXPECT_FALSE(menu->splashImage->activeSelf());
  menu->MuteSounds();
  EXPECT_EQ(prefs::soundMuted().get(), 1);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  // The volume belongs to the listener and not to one world, so it is put back for the tests that
  // run after this one.
  engine::AudioListener::setVolume(1);
}

TEST(Title, TheFreeGiftGivesOneSpinADay) {
  MenuStartWorld w;
  StartGame* menu = w.menu();
  EXPECT_TRUE(menu->freeGiftButton->interactable());
  menu->setFreeSpin();
  // The value 1 means a spin is waiting to be used. Setting it to 0 below stands for the wheel
  // having used it.
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 1);
  EXPECT_TRUE(menu->WheelGUI->activeSelf());
  prefs::freeGiftEnabled().set(0);  // spent
  menu->setFreeSpin();
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 0) << "a second gift the same day";
  // The button is read after a frame, in which the title can switch it off.
  w.frames(1);
  EXPECT_FALSE(menu->freeGiftButton->interactable());
}

TEST(Title, FiveTapsOnThePalmUnlockEveryLevelOnlyWithCheats) {
  // The same taps are made in a fresh world with cheats off and then on. Each check compares with
  // the flag itself, so the first round proves that the levels stay locked and the second that
  // they open.
  for (bool cheats : {false, true}) {
    MenuStartWorld w;
    LaunchOptions::of(w.engine()).cheats = cheats;
    StartGame* menu = w.menu();
    for (int i = 0; i < StartGame::kPalmTapsToUnlock; ++i) menu->palmClick();
    menu->ShowLevelSelectGUI();
    w.frames(2);
    EXPECT_EQ(!menu->worlds->levelButtons[50]->locked, cheats);
    EXPECT_EQ(MenuRunState::of(w.engine()).unlockAllLevels, cheats);
  }
}

}  // namespace
}  // namespace teko::menutest
