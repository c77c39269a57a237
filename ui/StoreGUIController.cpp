/*
 * Sells items and heroes for coins and keeps the store's labels and buttons in step with the game.
 * A purchase goes through buy or buyCharacter, which check that it is possible, take the coins
 * through the wallet, apply the effect, flush the preferences and call refresh. Items act on the
 * current hero and are unavailable without one, while heroes are a matter of preferences and can
 * also be bought where no hero exists. Widgets that a layout didn't create stay null and are
 * skipped.
 */
#include "ui/StoreGUIController.h"

#include <algorithm>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Adverts.h"
#include "ui/CoinWallet.h"
#include "ui/GameMenusController.h"
#include "ui/HeroRoster.h"
#include "ui/MenuFocus.h"
#include "ui/RewardToast.h"

namespace teko {
namespace {

using SS = StaticStrings;
GameManager& gm() { return GameManager::instance(); }
PlayerController* hero() { return gm().playerController.get(); }

// A hidden block still to be shown: its block object is not drawn yet.
bool stillHidden(engine::GameObject& block) {
  // A block without this child or without a renderer counts as shown, so it can't keep the item on
  // sale for ever.
  engine::GameObject* body = block.findChild("Bonus_Block_Object");
  if (!body) return false;
  auto* r = body->getComponent<engine::Renderable>();
  return r && !r->enabled();
}

}  // namespace

// Item values also serve as indices from 0 to kItems - 1, so a new item needs a case here, in
// title and in apply, and a higher kItems.
int StoreGUIController::price(Item item) {
  switch (item) {
    case Item::Potion:
      return SS::StorePriceStrawberry;
    case Item::Bullets:
      return SS::StorePriceLollipop;
    case Item::Shield:
      return SS::StorePriceShield;
    case Item::Time:
      return SS::StorePriceTime;
    case Item::HiddenBlocks:
      return SS::StorePriceShowHidden;
  }
  return 0;
}

std::string_view StoreGUIController::title(Item item) {
  switch (item) {
    case Item::Potion:
      return SS::StorePriceStrawberryText;
    case Item::Bullets:
      return SS::StorePriceLollipopText;
    case Item::Shield:
      return SS::StorePriceShieldText;
    case Item::Time:
      return SS::StorePriceTimeText;
    case Item::HiddenBlocks:
      return SS::StorePriceShowHiddenText;
  }
  return {};
}

bool StoreGUIController::hiddenBlocksLeft(engine::Scene& scene) {
  for (engine::GameObject* o : scene.findAllWithTag(Tags::Bonus_Block_Hidden))
    if (o && stillHidden(*o)) return true;
  return false;
}

bool StoreGUIController::available(Item item) const {
  if (!hero()) return false;
  if (item == Item::HiddenBlocks) return hiddenBlocksLeft(scene());
  return true;
}

// Gives the game manager the object of the coin label, so the balance can be reached from outside
// the store.
void StoreGUIController::awake() {
  if (Coins) gm().storeCoinsObject = &Coins->gameObject();
}

void StoreGUIController::onEnable() { refresh(); }

// Availability is asked anew each time because it changes during play: once the last hidden block
// is shown, that item's button goes dead.
void StoreGUIController::update() {
  for (int i = 0; i < kItems; ++i)
    if (itemButtons[size_t(i)]) itemButtons[size_t(i)]->setInteractable(available(Item(i)));
  engine::Input* in = engine::Input::get();
  // A full-screen advert keeps the keys from the store beneath it.
  if (ownKeys && focus && in && !adverts().showingFullScreen()) focus->handleKeys(*in);
}

void StoreGUIController::refresh() {
  // The videos are offered only where an advert service can play one.
  for (engine::Button* b : videoItemButtons)
    if (b) b->gameObject().setActive(adverts().present());
  if (watchVideoButton) watchVideoButton->gameObject().setActive(adverts().present());
  if (Coins) Coins->setText(std::string(SS::coinsText) + " " + std::to_string(gm().coins()));
  if (bulletsCountText) bulletsCountText->setText(std::to_string(gm().bulletsCount()));
  ownedcharacters = heroes::owned(prefs::characterOwned().get());
  usedCharacter = heroes::chosen(prefs::characterUsedIndex().get());
  for (int h = 0; h < heroes::kCount; ++h) {
    const bool own = checkIfOwnCharacter(h);
    // Three cases: the hero in use gets kInUseText, another owned one the configured label, and
    // one not yet owned its price. Only the last keeps the coin icon.
    if (charactersPrice[size_t(h)])
      charactersPrice[size_t(h)]->setText(h == usedCharacter ? std::string(kInUseText)
                                          : own ? std::string(SS::StorePriceCharacterTeko)
                                                : heroes::priceLabel(heroes::price(h)));
    if (charactersButtonCoin[size_t(h)]) charactersButtonCoin[size_t(h)]->setActive(!own);
    // The hero in use can't be chosen again, so that button is off.
    if (heroButtons[size_t(h)]) heroButtons[size_t(h)]->setInteractable(h != usedCharacter);
  }
  // Sets the item buttons now instead of leaving them stale until the next update.
  update();
}

void StoreGUIController::toast(std::string_view text) { RewardToast::show(scene(), text); }

void StoreGUIController::apply(Item item) {
  PlayerController* p = hero();
  if (!p) return;
  switch (item) {
    case Item::Potion:
      p->IncreaseLifeTo(2);
      break;
    case Item::Bullets:
      p->IncreaseBullet(5);
      // The count is read back from the game manager after the increase, so the saved number is
      // the one the game holds.
      prefs::bulletsCount().set(gm().bulletsCount());
      if (bulletsCountText) bulletsCountText->setText(std::to_string(gm().bulletsCount()));
      break;
    case Item::Shield:
      p->StartProtectedByStar(0);
      break;
    case Item::Time:
      p->increaseTime(SS::StoreTimeIncrease);
      break;
    case Item::HiddenBlocks:
      for (engine::GameObject* o : scene().findAllWithTag(Tags::Bonus_Block_Hidden)) {
        if (!o) continue;
        // The edges and detectors are switched on along with the block's renderer. The enabled
        // renderer is what makes stillHidden false, so the item can't be bought again for the same
        // blocks.
        for (const char* child : {"Edges", "NearDetectors"})
          if (engine::GameObject* c = o->findChild(child)) c->setActive(true);
        if (engine::GameObject* body = o->findChild("Bonus_Block_Object"))
          if (auto* r = body->getComponent<engine::Renderable>()) r->setEnabled(true);
      }
      break;
  }
}

// An unavailable item is refused silently, before the balance is looked at; too few coins bring a
// toast. Both leave coins and hero untouched.
bool StoreGUIController::buy(Item item) {
  if (!available(item)) return false;
  if (!wallet::canPay(price(item))) {
    toast(SS::purchaseFailedText);
    return false;
  }
  // The bullets' count is saved after the coins; the other effects come first.
  if (item != Item::Bullets) apply(item);
  wallet::add(-price(item));
  if (item == Item::Bullets) apply(item);
  // One flush covers both the coins and the bullets.
  engine().prefs().flush();
  toast(SS::purchaseCompleteText);
  refresh();
  return true;
}

// The press is tracked whether or not a video can be shown; the toast comes only when none can.
void StoreGUIController::ShowVideoAd() {
  AnalyticsEventTracker::Instance().trackWatchRewardedAd("store");
  if (!adverts().showRewarded(SS::PlacementIDRewardedCoinsStore)) toast(RewardToast::kNoVideo);
}

bool StoreGUIController::checkIfOwnCharacter(int index) const {
  return std::find(ownedcharacters.begin(), ownedcharacters.end(), index) != ownedcharacters.end();
}

// An owned hero is switched to without charge; another is paid for, added to the stored list and
// put on at once. A number outside the roster is refused before it can index a table.
bool StoreGUIController::buyCharacter(int c) {
  if (c < 0 || c >= heroes::kCount) return false;
  // Reads the stored list again, so the choice between switching and buying doesn't rest on what
  // the last refresh saw.
  ownedcharacters = heroes::owned(prefs::characterOwned().get());
  bool done = false;
  if (checkIfOwnCharacter(c)) {
    AnalyticsEventTracker::Instance().trackCharacterSwitch(heroes::kNames[size_t(c)]);
    setPlayer(c);
    done = true;
  } else if (wallet::canPay(heroes::price(c))) {
    wallet::add(-heroes::price(c));
    ownedcharacters.push_back(c);
    prefs::characterOwned().set(heroes::ownedString(ownedcharacters));
    AnalyticsEventTracker::Instance().trackCharacterSwitch(heroes::kNames[size_t(c)]);
    setPlayer(c);
    toast(SS::purchaseCompleteText);
    done = true;
  } else {
    toast(SS::purchaseFailedText);
  }
  AnalyticsEventTracker::Instance().trackCharacters();
  engine().prefs().flush();
  refresh();
  return done;
}

// Changes the preference without flushing it, which buyCharacter does afterwards. With no hero
// present only the stored choice changes.
void StoreGUIController::setPlayer(int c) {
  prefs::characterUsedIndex().set(c);
  usedCharacter = c;
  if (PlayerController* p = hero()) p->setPlayerIndex(c);
}

}  // namespace teko
