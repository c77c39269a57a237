/*
 * Runs a reward window from opening to payout. onEnable resets the state and picks the winning
 * tile before the highlight moves; spin then plays towards that result and brings up the buttons.
 * Taking pays at once, while tripling registers the window with GameRewards and waits until update
 * sees the video settled. Both ways end in pay, which starts finishAfterToast to hide the window.
 * The paid flag and the pending video together block a second choice.
 */
#include "ui/GetRewardGUIController.h"

#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "ui/CoinWallet.h"
#include "ui/GameMenusController.h"
#include "ui/GameRewards.h"
#include "ui/MenuFocus.h"
#include "ui/MenuRunState.h"
#include "ui/RewardToast.h"

namespace teko {
namespace {

using SS = StaticStrings;
GameMusicManager* music() { return GameManager::instance().MusicManager.get(); }

}  // namespace

const std::array<int, 3>& GetRewardGUIController::amounts() const {
  return kind == Kind::LevelReward ? SS::rewardGameFinishRandom : SS::rewardPrincess;
}

std::string_view GetRewardGUIController::placement() const {
  return kind == Kind::LevelReward ? SS::PlacementIDRewardedLevelFinishRandomRewardx3
                                   : SS::PlacementIDRewardedPrincess_x3;
}

void GetRewardGUIController::onEnable() {
  MenuRunState& run = MenuRunState::of(engine());
  // Home positions are recorded on the first opening alone, because centrePicked later moves a
  // tile; reading them again would take the moved place for its home.
  if (!homesKept_) {
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i])
        tileHomes_[i] = tiles[i]->getComponent<engine::RectTransform>()->anchoredPosition();
    homesKept_ = true;
  }
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i]) {
      tiles[i]->setActive(true);
      tiles[i]->getComponent<engine::RectTransform>()->setAnchoredPosition(tileHomes_[i]);
    }
  if (buttonsObject) buttonsObject->setActive(false);
  if (tutorial) tutorial->setActive(false);
  currentLoop = 0;
  paid = false;
  coinsMultiply = 1;
  if (kind == Kind::LevelReward) {
    const int streak = SS::howMuchLevelsInSessionToRewardUp;
    // The streak pays on an exact match: the current multiplier is used for this window, then
    // raised by one, and the count restarts. With a multiplier of 3 this window pays 3x and the
    // next full streak 4x.
    if (run.levelsFinishedInSession != streak) {
      if (moreRewardInfoObject) moreRewardInfoObject->setActive(true);
      if (moreRewardSuccessObject) moreRewardSuccessObject->setActive(false);
      if (moreRewardInfoText)
        moreRewardInfoText->setText(
            "Finish " + std::to_string(streak - run.levelsFinishedInSession) + " more levels for " +
            std::to_string(run.howMuchMoreCoinsForLevelsFinish) + "x coins");
    } else {
      if (moreRewardInfoObject) moreRewardInfoObject->setActive(false);
      if (moreRewardSuccessObject) moreRewardSuccessObject->setActive(true);
      coinsMultiply = run.howMuchMoreCoinsForLevelsFinish;
      if (moreRewardSuccessText)
        moreRewardSuccessText->setText(std::to_string(coinsMultiply) + "x");
      run.howMuchMoreCoinsForLevelsFinish += 1;
      run.levelsFinishedInSession = 0;
    }
  }
  for (size_t i = 0; i < 3; ++i)
    if (rewardTexts[i])
      rewardTexts[i]->setText("+ " + std::to_string(amounts()[i] * coinsMultiply));
  // The upper bound is exclusive, hence the + 1: loops is 8, 9 or 10. The result is fixed here,
  // before the spin. With a table amount of 10 and a multiplier of 3, picked is 30 and
  // rewardedCoins 90.
  loops = engine().random().range(kMinLoops, kMaxLoops + 1);
  pickedIndex = loops % 3;
  picked = amounts()[size_t(pickedIndex)] * coinsMultiply;
  rewardedCoins = picked * 3;
  run.rewardRandomWindow = picked;
  if (coinsText) coinsText->setText(std::to_string(GameManager::instance().coins()));
  startCoroutine(spin());
}

void GetRewardGUIController::onDestroy() {
  // The advert service's game side outlives the level: it must not keep a window that is gone.
  if (auto* r = engine().findExtension<GameRewards>()) r->forget(*this);
}

// A video still running when the window closes is given up: the settlement starts afresh and
// GameRewards no longer reports to this window.
void GetRewardGUIController::onDisable() {
  GameRewards::of(engine()).forget(*this);
  video_ = VideoSettlement{};
}

engine::Coroutine GetRewardGUIController::spin() {
  // Real time: the fairy queen's window stands the game still.
  co_await engine::waitRealSeconds(loopSpeed);
  while (true) {
    for (size_t i = 0; i < 3; ++i)
      if (borderImages[i]) borderImages[i]->setActive(int(i) == currentLoop % 3);
    ++currentLoop;
    if (GameMusicManager* m = music()) m->PlayRandomRewardSwitchSound();
    // currentLoop has already been raised here. With loops at 8 the lit steps are 0 to 8, nine in
    // all, and the break comes at 9 with tile 8 % 3 = 2 still lit, the same index as pickedIndex.
    if (loops < currentLoop) break;
    co_await engine::waitRealSeconds(loopSpeed);
  }
  centrePicked();
  // pay switches the buttons off, so a reopened window needs them on again.
  setButtons(true);
  if (buttonsObject) buttonsObject->setActive(true);
  if (rewardButtonText) rewardButtonText->setText("+" + std::to_string(rewardedCoins));
  if (takeButtonText) takeButtonText->setText("TAKE " + std::to_string(picked));
  if (focus) focus->focus(tripleButton);
  if (kind == Kind::LevelReward && prefs::tutorial3xMoreCoins().get() == 0) {
    prefs::tutorial3xMoreCoins().set(1);
    if (tutorial) tutorial->setActive(true);
  }
}

void GetRewardGUIController::centrePicked() {
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i]) tiles[i]->setActive(int(i) == pickedIndex);
  if (engine::GameObject* t = tiles[size_t(pickedIndex)])
    t->getComponent<engine::RectTransform>()->setAnchoredPosition(tileHomes_[1]);
}

void GetRewardGUIController::setButtons(bool on) {
  for (engine::Button* b : {tripleButton, takeButton})
    if (b) b->setInteractable(on);
}

void GetRewardGUIController::update() {
  // Unscaled time lets the settlement count on while the game stands still. Either outcome ends
  // the registration; a cancel gives the buttons back, so the player can try again or take the
  // plain amount.
  switch (video_.poll(engine::time().unscaledDeltaTime)) {
    case VideoSettlement::Outcome::Rewarded:
      GameRewards::of(engine()).forget(*this);
      if (kind == Kind::LevelReward) GameManager::instance().playerShiftCoinsX3OnGameOver = true;
      pay(rewardedCoins);
      break;
    case VideoSettlement::Outcome::Cancelled:
      GameRewards::of(engine()).forget(*this);
      setButtons(true);
      RewardToast::show(scene(), RewardToast::kVideoCancelled);
      break;
    default:
      break;
  }
  engine::Input* in = engine::Input::get();
  if (focus && in && !video_.pending() && !paid && !adverts().showingFullScreen() &&
      buttonsObject && buttonsObject->activeSelf())
    focus->handleKeys(*in);
}

void GetRewardGUIController::tripleButtonClicked() {
  if (paid || video_.pending()) return;
  AnalyticsEventTracker::Instance().trackWatchRewardedAd(
      kind == Kind::LevelReward ? "random_reward_coins_button" : "princess_x3_coins_button");
  // Registered and started before the video is shown, so a report that comes during showRewarded
  // finds the window ready. If no video starts, both are undone.
  GameRewards::of(engine()).watch(placement(), *this);
  video_.start();
  if (!adverts().showRewarded(placement())) {
    GameRewards::of(engine()).forget(*this);
    video_ = VideoSettlement{};
    RewardToast::show(scene(), RewardToast::kNoVideo);
    return;
  }
  setButtons(false);
}

void GetRewardGUIController::takeButtonClicked() {
  if (paid || video_.pending()) return;
  AnalyticsEventTracker::Instance().trackWatchInterstitialAd("reward_cancel");
  if (adverts().interstitialAllowed())
    adverts().showInterstitial(SS::PlacementIDInterstitialRewardCancel);
  // Paid without waiting for the interstitial; finishAfterToast holds the window until the advert
  // has closed.
  pay(picked);
}

void GetRewardGUIController::videoRewarded() { video_.rewarded(); }
void GetRewardGUIController::videoClosed() { video_.closed(); }

void GetRewardGUIController::pay(int coins) {
  // paid is set before the coins are added and cleared again in onEnable, which limits each
  // opening to one payout.
  if (paid) return;
  paid = true;
  setButtons(false);
  wallet::add(coins);
  if (coinsText) coinsText->setText(std::to_string(GameManager::instance().coins()));
  if (GameMusicManager* m = music()) m->PlayRandomRewardGetSound();
  RewardToast::show(scene(), "YOU GET " + std::to_string(coins) + " COINS");
  startCoroutine(finishAfterToast());
}

engine::Coroutine GetRewardGUIController::finishAfterToast() {
  co_await engine::waitRealSeconds(kToastWait);
  co_await waitForAdvertToClose();
  GameMenusController* menus = GameMenusController::current();
  if (!menus) co_return;
  if (kind == Kind::LevelReward)
    menus->RandomRewardHide();
  else
    menus->RandomRewardPrincessHide();
}

}  // namespace teko
