/*
 * Adds a signed amount to each copy of the coin count through the same range helper, then redraws
 * the counter that exists: the level's through its menus, or else the store label on its own.
 */
#include "ui/CoinWallet.h"

#include <string>

#include "core/CounterRange.h"
#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/GameMenusController.h"

namespace teko::wallet {

int add(int delta, bool intoCheckpoint) {
  GameManager& gm = GameManager::instance();
  gm.setCoins(counters::coins.add(gm.coins(), delta));
  // Added to separately, not copied from the line above: UpdateCoinsText() changes only the
  // balance in memory, so the two can differ.
  prefs::coins().set(counters::coins.add(prefs::coins().get(), delta));
  if (intoCheckpoint && gm.checkpointReached)
    gm.checkpointCoins = counters::coins.add(gm.checkpointCoins, delta);
  if (GameMenusController* menus = GameMenusController::current()) {
    // Adding 0 only redraws the text, as the balance has already changed.
    menus->UpdateCoinsText(0, false);
    menus->updateCoinsTextStore();
  } else if (engine::GameObject* o = gm.storeCoinsObject.get()) {
    if (auto* t = o->getComponent<engine::Text>())
      t->setText(std::string(StaticStrings::coinsText) + " " + std::to_string(gm.coins()));
  }
  return gm.coins();
}

bool canPay(int price) { return GameManager::instance().coins() >= price; }

}  // namespace teko::wallet
