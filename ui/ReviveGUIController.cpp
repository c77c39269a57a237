/*
 * Runs the revive offer from a self-renewing one-second step and a polled video result. onEnable()
 * resets the offer, reviveButtonClick() registers with GameRewards and starts the video, and the
 * video callbacks only note their result in video_. update() then acts on it: a reward closes the
 * window and revives the player, a cancelled video gives the buttons back.
 */
#include "ui/ReviveGUIController.h"

#include <string>

#include "core/AnalyticsEventTracker.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "ui/GameMenusController.h"
#include "ui/GameRewards.h"
#include "ui/MenuFocus.h"
#include "ui/RewardToast.h"

namespace teko {
namespace {
constexpr std::string_view kCountDown = "CountDownStep";
}

ReviveGUIController::ReviveGUIController() {
  defineOperation(std::string(kCountDown), [this] { countDownStep(); });
}

void ReviveGUIController::onEnable() {
  currentTime = countDownFrom;
  showTime();
  setButtons(true);
  if (focus) focus->focus(reviveButton);
  if (prefs::resumeFromCheckpointTutorial().get() != 0) {
    if (tutorial) tutorial->setActive(false);
    // Each step schedules the next, so the chain ends when a step does not invoke again. The
    // display goes 5, 4, 3, 2, 1, and the fifth step closes the window.
    invoke(kCountDown, kStep);
  } else {
    prefs::resumeFromCheckpointTutorial().set(1);
    if (tutorial) tutorial->setActive(true);
  }
}

void ReviveGUIController::onDestroy() {
  // The advert service's game side outlives the level: it must not keep a window that is gone.
  if (auto* r = engine().findExtension<GameRewards>()) r->forget(*this);
}

void ReviveGUIController::onDisable() {
  cancelInvoke(kCountDown);
  GameRewards::of(engine()).forget(*this);
  // The next offer must start with no video pending, or its count-down would hold.
  video_ = VideoSettlement{};
}

void ReviveGUIController::showTime() {
  if (timeText) timeText->setText(std::to_string(currentTime));
}

void ReviveGUIController::setButtons(bool on) {
  for (engine::Button* b : {reviveButton, declineButton})
    if (b) b->setInteractable(on);
}

void ReviveGUIController::countDownStep() {
  // While a video is being settled the offer holds.
  if (video_.pending()) {
    // Rescheduling without lowering currentTime keeps the chain alive: an offer at 3 still stands
    // at 3 after the video.
    invoke(kCountDown, kStep);
    return;
  }
  if (currentTime <= 1) {
    disable();
    return;
  }
  --currentTime;
  showTime();
  invoke(kCountDown, kStep);
}

// The decline button, the back key and the run-out count all come through here, so closing the
// offer and opening the game-over window stay together.
void ReviveGUIController::disable() {
  gameObject().setActive(false);
  if (GameMenusController* menus = GameMenusController::current()) menus->GameOverShow();
}

void ReviveGUIController::reviveButtonClick() {
  if (video_.pending()) return;
  AnalyticsEventTracker& tracker = AnalyticsEventTracker::Instance();
  tracker.trackWatchRewardedAd("revive");
  tracker.trackRevive();
  // Registered and started before the advert is asked for, so a callback made during
  // showRewarded() would find both ready. On a refusal both are taken back, with the buttons still
  // on.
  GameRewards::of(engine()).watch(StaticStrings::PlacementIDRewardedRevive, *this);
  video_.start();
  if (!adverts().showRewarded(StaticStrings::PlacementIDRewardedRevive)) {
    GameRewards::of(engine()).forget(*this);
    video_ = VideoSettlement{};
    RewardToast::show(scene(), RewardToast::kNoVideo);
    return;
  }
  setButtons(false);
}

void ReviveGUIController::videoRewarded() { video_.rewarded(); }
void ReviveGUIController::videoClosed() { video_.closed(); }

void ReviveGUIController::update() {
  switch (video_.poll(engine::time().unscaledDeltaTime)) {
    case VideoSettlement::Outcome::Rewarded:
      GameRewards::of(engine()).forget(*this);
      gameObject().setActive(false);
      if (GameMenusController* menus = GameMenusController::current())
        menus->ReinstantiatePlayerFromCheckpoint();
      // Leaves before the focus code, which must not handle keys for a window just closed.
      return;
    case VideoSettlement::Outcome::Cancelled:
      GameRewards::of(engine()).forget(*this);
      setButtons(true);
      RewardToast::show(scene(), RewardToast::kVideoCancelled);
      // The first offer waited for the player; after a skipped video it counts down.
      if (!isInvoking(kCountDown)) invoke(kCountDown, kStep);
      break;
    default:
      break;
  }
  engine::Input* in = engine::Input::get();
  if (focus && in && !video_.pending() && !adverts().showingFullScreen()) focus->handleKeys(*in);
}

}  // namespace teko
