#pragma once
// The menu scene's controller (on the object "MenuController"): the coin balance, the sound
// setting, the title on the first visit of the run and the level map on every return, the
// menu's small buttons (sound, rate, privacy and terms pages, the daily free gift, Quit with its
// question), the screens (title, level map, store, wheel) and which of them takes the keys, and
// the splash that stands while the app-open advert loads.
#include <string>

#include "platform/Component.h"
#include "services/RewardGrants.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace teko {

class LevelSelectWorldView;
class LuckyWheelController;
class FortuneWheel;
class MenuFocus;
class StoreGUIController;

class StartGame : public engine::Component, public SplashScreen {
 public:
  static constexpr int kPalmTapsToUnlock = 5;

  engine::GameObject* MenuGUI = nullptr;  // the title
  engine::GameObject* LevelSelectGUI = nullptr;
  engine::GameObject* StoreGUI = nullptr;
  engine::GameObject* WheelGUI = nullptr;
  engine::GameObject* QuitGUI = nullptr;
  engine::GameObject* LoadingGUI = nullptr;
  engine::GameObject* splashImage = nullptr;
  engine::GameObject* wheelPopup = nullptr;
  MenuFocus* titleFocus = nullptr;
  MenuFocus* levelsFocus = nullptr;
  MenuFocus* storeFocus = nullptr;
  MenuFocus* wheelFocus = nullptr;
  MenuFocus* popupFocus = nullptr;
  MenuFocus* quitFocus = nullptr;
  LevelSelectWorldView* worlds = nullptr;
  LuckyWheelController* wheelController = nullptr;
  FortuneWheel* wheel = nullptr;
  StoreGUIController* store = nullptr;
  engine::Button* SoundButton = nullptr;
  engine::Image* soundIcon = nullptr;
  engine::Button* freeGiftButton = nullptr;
  engine::Component* freeGiftPulse = nullptr;  // pulses while today's gift waits
  engine::Text* coinsText = nullptr;
  engine::Text* levelsCoinsText = nullptr;
  engine::Text* heroName = nullptr;
  engine::Image* heroCard = nullptr;
  engine::AudioSource* music = nullptr;
  bool startedFromNotification = false;  // the game was opened by a push message
  float savedVolume = 1;
  int palmClickCount = 0;

  void start() override;
  void update() override;

  void MuteSounds();
  void RateButton();
  void openPrivacyPolicy();
  void openTermsOfUse();
  // The daily free gift: a free spin of the wheel, once a day.
  void setFreeSpin();
  bool freeGiftTakenToday() const;
  void palmClick();
  void showSpinRewardedAd();

  // The screens.
  void ShowMainMenuGUI();
  void ShowLevelSelectGUI();
  void ShowStoreGUI();
  void ShowWheelGUI();
  void AskQuit();
  void CloseQuit();
  void Quit();

  // SplashScreen.
  void pauseBeforeSplash() override;
  void resumeAfterSplash() override;

  // The screen that takes the keys now.
  MenuFocus* activeFocus() const;
  // The focus of the level map follows the page in view.
  void focusLevelPage();

  static bool soundOff();

 private:
  void showScreen(engine::GameObject* screen);
  void showSoundState();
  void refreshTitle();
  std::string today() const;
  int shownPage_ = -1;
};

}  // namespace teko
