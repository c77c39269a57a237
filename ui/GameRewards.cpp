/*
 * Pays out a rewarded video when its reward is reported, and decides what follows when it closes
 * or is cancelled. One watcher and its placement are remembered: a reward for that placement is
 * passed to the watcher, and any other goes through the chain of placements in grant. A close,
 * with or without a reward, goes to the watcher while one is registered, whichever placement the
 * video had. Without a watcher, the close opens a postponed princess window or shows a toast.
 */
#include "ui/GameRewards.h"

#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "objects/FairyQueen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "services/AdsController.h"
#include "services/Services.h"
#include "ui/CoinWallet.h"
#include "ui/FortuneWheel.h"
#include "ui/GameMenusController.h"
#include "ui/LuckyWheelController.h"
#include "ui/RewardToast.h"
#include "ui/VideoWatcher.h"

namespace teko {
namespace {

using SS = StaticStrings;
constexpr int kBulletsForVideo = 5;

GameManager& gm() { return GameManager::instance(); }

// With no current engine there is no scene to show the toast in, so the text is dropped.
void toast(std::string_view text) {
  if (engine::Engine* e = engine::Engine::current()) RewardToast::show(e->scene(), text);
}

// Each missing link, from the engine to its services to the adverts controller, counts as no video
// playing.
bool videoPlaying() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return false;
  Services* s = Services::find(*e);
  AdsController* ads = s ? s->ads() : nullptr;
  return ads && ads->rewardedSession();
}

void openPrincessWindow() {
  // The queen who offered puts her bubble away, so the paid offer is not made again at once.
  if (engine::Engine* e = engine::Engine::current())
    for (FairyQueen* queen : e->scene().findAllComponents<FairyQueen>())
      if (queen->bubbleShown()) queen->offerTaken();
  if (GameMenusController* menus = GameMenusController::current())
    menus->RandomRewardPrincessShow();
}

// These placements pay an amount picked by their window, so grant has no sum of its own for them.
bool waitsForItsWindow(std::string_view placement) {
  return placement == SS::PlacementIDRewardedLevelFinishRandomRewardx3 ||
         placement == SS::PlacementIDRewardedPrincess_x3;
}

}  // namespace

// A later call replaces the earlier watcher. The pointer is not owned, so a watcher has to call
// forget before it is destroyed.
void GameRewards::watch(std::string_view placement, VideoWatcher& watcher) {
  watcher_ = &watcher;
  watched_ = std::string(placement);
}

// The identity check keeps a window that closes late from removing another window's registration.
void GameRewards::forget(const VideoWatcher& watcher) {
  if (watcher_ == &watcher) {
    watcher_ = nullptr;
    watched_.clear();
  }
}

RewardGrants::AtClose GameRewards::grant(std::string_view placement) {
  // This test comes before the chain: an x3 placement with its window waiting returns here and
  // does not reach the unpaid branch below.
  if (watcher_ && placement == watched_) {
    watcher_->videoRewarded();
    return AtClose::Nothing;
  }
  GameMenusController* menus = GameMenusController::current();
  PlayerController* hero = gm().playerController.get();
  if (waitsForItsWindow(placement)) {
    engine::log::info("rewarded video: the reward of ", placement,
                      " came when no window waited for it; not paid");
  } else if (placement == SS::PlacementIDRewardedRevive) {
    // The game-over window's checkpoint button: the hero goes back when the video closes.
    return AtClose::Revive;
  } else if (placement == SS::PlacementIDRewardedLevelFinishReward) {
    wallet::add(SS::rewardForVideoOnLevelFinish);
  } else if (placement == SS::PlacementIDRewardedGameOverWindow) {
    // The revive adds these coins back to the checkpoint's itself (coinsEarnedAtLevelFail).
    gm().coinsEarnedAtLevelFail += SS::rewardForVideoOnGameOver;
    wallet::add(SS::rewardForVideoOnGameOver, false);
  } else if (placement == SS::PlacementIDRewardedCoinsStore) {
    wallet::add(SS::StorePriceCoinsRewardForWatchVideo);
    if (menus) menus->updateCoinsTextStore();
  } else if (placement == SS::PlacementIDRewardedGamePotion) {
    if (hero) hero->IncreaseLife();
  } else if (placement == SS::PlacementIDRewardedGameBullet) {
    if (hero) hero->IncreaseBullet(kBulletsForVideo);
  } else if (placement == SS::PlacementIDRewardedGameDynamite) {
    if (hero) hero->dynamiteBonus();
  } else if (placement == SS::PlacementIDRewardedGameShield) {
    if (hero) hero->shieldBonus();
  } else if (placement == SS::PlacementIDRewardedPrincess) {
    // Her window stops the level's clock: it opens once the video is off the screen.
    if (videoPlaying())
      princessAtClose_ = true;
    else
      openPrincessWindow();
  } else if (placement == SS::PlacementIDRewardedFortuneWheel) {
    engine::Engine* e = engine::Engine::current();
    if (FortuneWheel* wheel = e ? FortuneWheel::ins(*e) : nullptr) wheel->TurnWheel();
  } else if (placement == LuckyWheelController::kDoublePlacement) {
    engine::Engine* e = engine::Engine::current();
    if (FortuneWheel* wheel = e ? FortuneWheel::ins(*e) : nullptr) wheel->DoubleReward();
  } else {
    engine::log::info("rewarded video: nothing to grant for placement ", placement);
  }
  return AtClose::Nothing;
}

// Carries out the checkpoint return that grant only announced with AtClose::Revive.
void GameRewards::revive() {
  if (GameMenusController* menus = GameMenusController::current())
    menus->ReinstantiatePlayerFromCheckpoint();
}

void GameRewards::rewardComplete() {
  if (watcher_) {
    watcher_->videoClosed();
    return;
  }
  // The flag is cleared before the window opens, so one reward opens it once; the window takes the
  // place of the toast.
  if (princessAtClose_) {
    princessAtClose_ = false;
    openPrincessWindow();
    return;
  }
  toast(RewardToast::kRewardComplete);
}

void GameRewards::videoCancelled() {
  // Cleared ahead of the watcher's early return, so a cancelled video leaves no princess window
  // waiting for a later close.
  princessAtClose_ = false;
  if (watcher_) {
    watcher_->videoClosed();
    return;
  }
  if (GameMenusController* menus = GameMenusController::current()) menus->enableRewardButtons();
  toast(RewardToast::kVideoCancelled);
}

}  // namespace teko
