#include "ui/GameRewards.h"

#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "ui/GameMenusController.h"
#include "ui/RewardToast.h"

namespace teko {
namespace {

using SS = StaticStrings;
constexpr int kBulletsForVideo = 5;

GameManager& gm() { return GameManager::instance(); }

void toast(std::string_view text) {
  if (engine::Engine* e = engine::Engine::current()) RewardToast::show(e->scene(), text);
}

}  // namespace

RewardGrants::AtClose GameRewards::grant(std::string_view placement) {
  GameMenusController* menus = GameMenusController::current();
  PlayerController* hero = gm().playerController.get();
  if (placement == SS::PlacementIDRewardedLevelFinishReward) {
    if (menus) menus->UpdateCoinsTextAndSave(SS::rewardForVideoOnLevelFinish);
  } else if (placement == SS::PlacementIDRewardedGameOverWindow) {
    gm().coinsEarnedAtLevelFail += SS::rewardForVideoOnGameOver;
    if (menus) menus->UpdateCoinsTextAndSave(SS::rewardForVideoOnGameOver);
  } else if (placement == SS::PlacementIDRewardedCoinsStore) {
    // The store is also open in the menu, where no level's HUD is.
    if (menus)
      menus->UpdateCoinsText(SS::StorePriceCoinsRewardForWatchVideo, false);
    else
      gm().setCoins(gm().coins() + SS::StorePriceCoinsRewardForWatchVideo);
    prefs::coins().set(prefs::coins().get() + SS::StorePriceCoinsRewardForWatchVideo);
    if (menus) menus->updateCoinsTextStore();
  } else if (placement == SS::PlacementIDRewardedGamePotion) {
    if (hero) hero->IncreaseLife();
  } else if (placement == SS::PlacementIDRewardedGameBullet) {
    if (hero) hero->IncreaseBullet(kBulletsForVideo);
  } else if (placement == SS::PlacementIDRewardedGameDynamite) {
    if (hero) hero->dynamiteBonus();
  } else if (placement == SS::PlacementIDRewardedGameShield) {
    if (hero) hero->shieldBonus();
  } else if (placement == SS::PlacementIDRewardedRevive) {
    return AtClose::Revive;
  } else {
    engine::log::info("rewarded video: nothing to grant for placement ", placement);
  }
  return AtClose::Nothing;
}

void GameRewards::revive() {
  if (GameMenusController* menus = GameMenusController::current())
    menus->ReinstantiatePlayerFromCheckpoint();
}

void GameRewards::rewardComplete() { toast(RewardToast::kRewardComplete); }

void GameRewards::videoCancelled() {
  if (GameMenusController* menus = GameMenusController::current()) menus->enableRewardButtons();
  toast(RewardToast::kVideoCancelled);
}

}  // namespace teko
