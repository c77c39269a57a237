/*
 * Runs the queen's offer of a rewarded video. The hero entering her trigger plays the sound and,
 * if an advert service is present, shows the bubble; leaving hides it. All showing and hiding goes
 * through showBubble, which keeps shown_ in step with the objects, and lateUpdate relies on that
 * flag to place the button. A press on the button arrives through the named operation set up in
 * awake.
 */
#include "objects/FairyQueen.h"

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "core/StaticStrings.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "services/Adverts.h"

namespace teko {
namespace {
// A missing hero counts as alive, so the triggers still work without one.
bool heroDead() {
  const Hero* h = GameManager::instance().hero();
  return h && h->isDead;
}
}  // namespace

void FairyQueen::awake() {
  if (!animator) animator = getComponent<engine::Animator>();
  defineOperation("getRewardButtonClick", [this] { getRewardButtonClick(); });
  // Puts bubble, canvas and shown_ into the same hidden state from the beginning.
  showBubble(false);
}

void FairyQueen::onTriggerEnter(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::Player) || heroDead()) return;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayQueenSound();
  // No advert service, no video to offer.
  showBubble(adverts().present());
}

// If the hero dies inside the trigger, his exit changes nothing and a shown bubble stays.
void FairyQueen::onTriggerExit(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::Player) || heroDead()) return;
  showBubble(false);
}

void FairyQueen::showBubble(bool show) {
  shown_ = show;
  if (bubble) bubble->setActive(show);
  // Switches the button's parent, its canvas, and not the button itself; a button without a parent
  // is left as it is.
  if (rewardButton)
    if (engine::GameObject* canvas = rewardButton->parent()) canvas->setActive(show);
}

void FairyQueen::lateUpdate() {
  if (!shown_ || !bubble || !rewardButton) return;
  const engine::Camera* cam = engine::Camera::main();
  auto* rect = rewardButton->getComponent<engine::RectTransform>();
  if (!cam || !rect) return;
  // The button sits on the bubble, wherever the camera has moved the bubble on the screen.
  // Anchored at the canvas's lower left, whose units are the view's pixels.
  const engine::Vec2 view = cam->worldToViewPoint(bubble->position());
  rewardButton->setLocalPosition({view.x, view.y, 0});
}

void FairyQueen::getRewardButtonClick() {
  Adverts& ads = adverts();
  if (!ads.present()) return;
  // Three outcomes: a ready video is shown, otherwise the menus give the toast, and without menus
  // only a log line is written.
  if (ads.rewardedAvailable()) {
    ads.showRewarded(StaticStrings::PlacementIDRewardedPrincess);
  } else if (GameMenus* menus = GameManager::instance().gameMenusController.get()) {
    menus->showNoVideoToast();
  } else {
    engine::log::info("FairyQueen: no rewarded video available");
  }
  AnalyticsEventTracker::Instance().trackWatchRewardedAd(kScenario);
}

}  // namespace teko
