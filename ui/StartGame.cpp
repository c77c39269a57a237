/*
 * Runs the menu: start applies the saved settings and opens a first screen, then update refreshes
 * the labels and hands the keys to one MenuFocus. showScreen switches between the four main
 * screens, while the quit question, the loading screen and the splash are separate objects that it
 * leaves alone. The key target isn't stored but worked out from which objects are active, so
 * switching an object also moves the keys. Settings and the gift's day are kept in the
 * preferences; what holds for this run only is in MenuRunState.
 */
#include "ui/StartGame.h"

#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/LaunchOptions.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "services/Services.h"
#include "services/WallClock.h"
#include "ui/FortuneWheel.h"
#include "ui/HeroRoster.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/LuckyWheelController.h"
#include "ui/MenuFocus.h"
#include "ui/MenuRunState.h"
#include "ui/MenuServices.h"
#include "ui/StoreGUIController.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

using SS = StaticStrings;
constexpr std::string_view kFreeGiftDayKey = "FREE_GIFT_DAY";

// A missing object counts as switched off, and setActive below skips it.
bool on(const engine::GameObject* o) { return o && o->activeSelf(); }
void setActive(engine::GameObject* o, bool v) {
  if (o) o->setActive(v);
}

}  // namespace

bool StartGame::soundOff() { return prefs::soundMuted().get() >= 1; }

void StartGame::start() {
  GameManager& gm = GameManager::instance();
  gm.setCoins(prefs::coins().get());
  if (SS::unlimitedCoins) prefs::coins().set(999999);
  engine::time().timeScale = 1;
  engine::AudioListener::setVolume(soundOff() ? 0.f : 1.f);
  showSoundState();
  MenuRunState& run = MenuRunState::of(engine());
  setActive(QuitGUI, false);
  setActive(StoreGUI, false);
  setActive(WheelGUI, false);
  setActive(LoadingGUI, false);
  if (run.firstStart) {
    run.firstStart = false;
    ShowMainMenuGUI();
  } else {
    ShowLevelSelectGUI();
  }
  if (adverts().present()) adverts().showBanner();
  if (music) music->play();
  refreshTitle();
}

void StartGame::showSoundState() {
  if (soundIcon)
    soundIcon->setSprite(ui::uiSprite(soundOff() ? "icon_sound_off" : "icon_sound_on"));
}

// The preference is set before showSoundState, which reads it back to pick the icon.
void StartGame::MuteSounds() {
  const bool nowOff = !soundOff();
  prefs::soundMuted().set(nowOff ? 1 : 0);
  engine::AudioListener::setVolume(nowOff ? 0.f : 1.f);
  engine().prefs().flush();
  showSoundState();
}

void StartGame::RateButton() {
  const std::string& page = Services::of(engine()).settings().storePageUrl;
  if (page.empty() || !engine().openUrl(page))
    engine::log::info("menu: the store page could not be opened");
}

void StartGame::openPrivacyPolicy() {
  const std::string& page = SS::cookiesPolicyUrl();
  if (page.empty() || !engine().openUrl(page))
    engine::log::info("menu: the privacy page could not be opened");
}

void StartGame::openTermsOfUse() {
  const std::string& page = SS::termsOfUseUrl();
  if (page.empty() || !engine().openUrl(page))
    engine::log::info("menu: the terms page could not be opened");
}

// Uses the services' clock once they are set up and the system clock until then. The date is
// local, so the gift's day changes at local midnight.
std::string StartGame::today() const {
  Services* s = Services::find(engine());
  return (s && s->isSetUp() ? s->clock() : WallClock::system()).localDate();
}

// With no stored day the empty default differs from today's date, so the gift waits.
bool StartGame::freeGiftTakenToday() const {
  return engine().prefs().getString(kFreeGiftDayKey, "") == today();
}

void StartGame::setFreeSpin() {
  if (freeGiftTakenToday()) return;
  // The day is stored and flushed before the wheel opens, so a restart on the same day doesn't
  // give a second spin.
  engine().prefs().setString(kFreeGiftDayKey, today());
  prefs::freeGiftEnabled().set(1);
  engine().prefs().flush();
  ShowWheelGUI();
}

void StartGame::palmClick() {
  // The developers' unlock of every level, for this run only.
  if (!LaunchOptions::of(engine()).cheats) return;
  // The fifth tap sets the flag; further taps only set it again.
  if (++palmClickCount >= kPalmTapsToUnlock) MenuRunState::of(engine()).unlockAllLevels = true;
}

void StartGame::showSpinRewardedAd() {
  if (wheelController) wheelController->showSpinRewardedAd();
}

// Passing the screen to show also hides the other three, so a new main screen has to join this
// list.
void StartGame::showScreen(engine::GameObject* screen) {
  for (engine::GameObject* s : {MenuGUI, LevelSelectGUI, StoreGUI, WheelGUI})
    setActive(s, s == screen);
}

void StartGame::ShowMainMenuGUI() {
  showScreen(MenuGUI);
  if (adverts().present()) adverts().showBanner();
}

void StartGame::ShowLevelSelectGUI() {
  showScreen(LevelSelectGUI);
  if (worlds) worlds->openPage();
  // No page has the number -1, so focusLevelPage rebuilds the focus even if the map reopens on the
  // page it showed before.
  shownPage_ = -1;
  focusLevelPage();
}

void StartGame::ShowStoreGUI() {
  showScreen(StoreGUI);
  if (store) store->refresh();
}

void StartGame::ShowWheelGUI() {
  showScreen(WheelGUI);
  // The popup follows the wheel's pending flag, so one still pending comes back when the screen is
  // reopened.
  setActive(wheelPopup, wheel && wheel->popupPending);
}

void StartGame::AskQuit() {
  setActive(QuitGUI, true);
  if (quitFocus && !quitFocus->buttons.empty()) quitFocus->focus(quitFocus->buttons.back());
}
void StartGame::CloseQuit() { setActive(QuitGUI, false); }
void StartGame::Quit() { engine().quit(); }

// Stops time and sound together. While the splash is active activeFocus returns null, so the menu
// takes no keys until resumeAfterSplash.
void StartGame::pauseBeforeSplash() {
  setActive(splashImage, true);
  engine::time().timeScale = 0;
  savedVolume = engine::AudioListener::volume();
  engine::AudioListener::setVolume(0);
}

void StartGame::resumeAfterSplash() {
  setActive(splashImage, false);
  engine::time().timeScale = 1;
  // The sound setting as it is now: it may have been changed while the advert stood.
  engine::AudioListener::setVolume(soundOff() ? 0.f : 1.f);
}

// Rebuilds the button list only when the page has changed, so calling it on every update doesn't
// pull the focus back from where the player moved it.
void StartGame::focusLevelPage() {
  if (!worlds || !levelsFocus || shownPage_ == worlds->currentPage) return;
  shownPage_ = worlds->currentPage;
  const int first = shownPage_ * SS::LevelsPerWorld;
  std::vector<engine::Button*> keep;
  // Buttons without a LevelButton belong to the map itself; they are set aside and put back after
  // the new page's levels.
  for (engine::Button* b : levelsFocus->buttons)
    if (!b->gameObject().getComponent<LevelButton>()) keep.push_back(b);
  levelsFocus->buttons.clear();
  engine::Button* furthest = nullptr;
  for (int i = first; i < first + SS::LevelsPerWorld && i < int(worlds->levelButtons.size()); ++i) {
    auto* b = worlds->levelButtons[size_t(i)]->gameObject().getComponent<engine::Button>();
    levelsFocus->buttons.push_back(b);
    // Ends on the last unlocked level of the page: with the first three open it is the third. On a
    // page that is all locked the first button stays chosen.
    if (!worlds->levelButtons[size_t(i)]->locked || !furthest) furthest = b;
  }
  for (engine::Button* b : keep) levelsFocus->buttons.push_back(b);
  levelsFocus->focus(furthest);
}

// The order of the checks is the order of precedence: the quit question takes the keys from
// whichever screen is still active beneath it, and the popup takes them from the wheel.
MenuFocus* StartGame::activeFocus() const {
  if (on(splashImage) || on(LoadingGUI)) return nullptr;
  if (on(QuitGUI)) return quitFocus;
  if (on(WheelGUI)) return on(wheelPopup) ? popupFocus : wheelFocus;
  if (on(StoreGUI)) return storeFocus;
  if (on(LevelSelectGUI)) return levelsFocus;
  if (on(MenuGUI)) return titleFocus;
  return nullptr;
}

void StartGame::refreshTitle() {
  GameManager& gm = GameManager::instance();
  const std::string coins = std::to_string(gm.coins());
  if (coinsText) coinsText->setText(coins);
  if (levelsCoinsText) levelsCoinsText->setText(coins);
  // The result indexes both the name and the art table, so it has to be a valid hero number.
  const int h = heroes::chosen(prefs::characterUsedIndex().get());
  if (heroName) heroName->setText(std::string(heroes::kNames[size_t(h)]));
  if (heroCard)
    heroCard->setSprite(ui::uiSprite("hero_card_" + std::string(heroes::kArtNames[size_t(h)])));
  const bool giftWaits = !freeGiftTakenToday();
  if (freeGiftButton) freeGiftButton->setInteractable(giftWaits);
  // Runs on every update, so the pulse is switched only on a change, not enabled again each time.
  if (freeGiftPulse && freeGiftPulse->enabled() != giftWaits) freeGiftPulse->setEnabled(giftWaits);
}

void StartGame::update() {
  refreshTitle();
  focusLevelPage();
  // An open services dialog keeps the keys from the screen behind it; the labels above are still
  // refreshed.
  if (auto* services = getComponent<MenuServices>(); services && services->dialogOpen()) return;
  engine::Input* in = engine::Input::get();
  if (!in) return;
  if (MenuFocus* f = activeFocus()) f->handleKeys(*in);
}

}  // namespace teko
