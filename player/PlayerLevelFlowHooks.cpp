/*
 * Connects the hero's hook slots to the menus, the adverts and the hero's own Squat and Die, and
 * queues a build step that puts the sensor behaviours on a finished hero. The slots are assigned,
 * but the build step is appended, so a second installation would queue it twice; the step itself
 * adds no behaviour that is already there.
 */
#include "player/PlayerLevelFlowHooks.h"

#include "core/CounterRange.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerLeavesView.h"
#include "player/PlayerTriggerController.h"
#include "player/PlayerTriggerControllerForHiddenPlaces.h"
#include "services/Adverts.h"
#include "ui/GameMenusController.h"

namespace teko {
namespace {

// Asked for on every hook call, so no hook keeps a pointer to a menus object that has since gone.
GameMenusController* menus() { return GameManager::instance().gameMenusController.get(); }

void attachSensors(engine::GameObject& root) {
  auto* p = root.getComponent<PlayerController>();
  if (p && p->collectibleParticleTemplate.empty())
    p->collectibleParticleTemplate = "CollectSparkle";
  // The controller's own reference wins, and the child's name is used only when that is null or
  // there is no controller.
  engine::GameObject* trigger =
      p && p->playerTrigger ? p->playerTrigger : root.findChild("PlayerTrigger");
  if (trigger && !trigger->getComponent<PlayerTriggerController>())
    trigger->addComponent<PlayerTriggerController>();
  if (engine::GameObject* hidden = root.findChild("HiddenPlaceSensor"))
    if (!hidden->getComponent<PlayerTriggerControllerForHiddenPlaces>())
      hidden->addComponent<PlayerTriggerControllerForHiddenPlaces>();
  engine::GameObject* sprite = p && p->spriteObject ? p->spriteObject : root.findChild("Sprite");
  if (sprite && !sprite->getComponent<PlayerLeavesView>()) sprite->addComponent<PlayerLeavesView>();
}

}  // namespace

void installLevelFlowHooks() {
  PlayerHooks& h = playerHooks();
  h.templateSteps.push_back(attachSensors);
  h.updateBulletsCountText = [] {
    if (auto* m = menus()) m->updateBulletsCountText();
  };
  // Without menus the total is still kept, within the counter's range. From 10 coins, a call with
  // 5 gives 15, or 5 when reset is true.
  h.updateCoinsText = [](int coins, bool reset) {
    if (auto* m = menus())
      m->UpdateCoinsText(coins, reset);
    else
      GameManager::instance().setCoins(
          reset ? counters::coins.clamp(coins)
                : counters::coins.add(GameManager::instance().coins(), coins));
  };
  h.showShotOncePrice = [](bool show) {
    if (auto* m = menus()) m->showShotOncePrice(show);
  };
  h.preloadInterstitialIfNotReady = [] {
    if (!adverts().isInterstitialReady()) adverts().preloadInterstitial();
  };
  h.squat = [](PlayerController& p) { p.Squat(); };
  h.die = [](PlayerController& p, bool addForce) { p.Die(addForce); };
}

}  // namespace teko
