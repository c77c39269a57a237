/*
 * Decides whether the fortune wheel may turn and what the turn costs, and keeps the spin buttons
 * and coin text in step. awake() ties the wheel to this controller and onEnable() makes a new spin
 * id for each opening. update() shows either the free or the paid button by the stored gift flag,
 * while the video paths only ask for an advert and do not turn the wheel themselves.
 */
#include "ui/LuckyWheelController.h"

#include <array>
#include <cstdint>

#include "core/AnalyticsEventTracker.h"
#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Adverts.h"
#include "ui/CoinWallet.h"
#include "ui/FortuneWheel.h"
#include "ui/MenuRunState.h"
#include "ui/RewardToast.h"

namespace teko {

using SS = StaticStrings;

std::string LuckyWheelController::newSpinId(engine::Engine& engine) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<uint8_t, 33> bytes{};  // 32 random bytes, one zero to round up to whole groups
  for (size_t i = 0; i < 32; ++i) bytes[i] = uint8_t(engine.random().next() & 0xff);
  std::string out;
  // Each three bytes become four 6-bit digits: 1, 2, 3 give 0, 16, 8, 3, or "AQID". 33 bytes make
  // 11 groups and 44 characters.
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  out.back() = '=';  // 32 bytes make 43 digits and one pad
  return out;
}

void LuckyWheelController::awake() {
  if (fortuneController) {
    fortuneController->setTurnButtons = [this](bool on) { setTurnButtons(on); };
    // Given by address, so the wheel sees the id that onEnable() writes later.
    fortuneController->spinId = &sessionSpinId;
  }
}

void LuckyWheelController::onEnable() {
  sessionSpinId = newSpinId(engine());
  MenuRunState::of(engine()).sessionSpinId = sessionSpinId;
  if (paidSpinText) paidSpinText->setText(std::to_string(SS::paidSpinPrice));
  refreshCoins();
}

void LuckyWheelController::update() {
  // A gift may arrive while the wheel is open (a push message).
  freeSpinAvailable = prefs::freeGiftEnabled().get() == 1;
  if (freeSpin) freeSpin->gameObject().setActive(freeSpinAvailable);
  if (coinsSpin) coinsSpin->gameObject().setActive(!freeSpinAvailable);
}

void LuckyWheelController::refreshCoins() {
  coinsCount = GameManager::instance().coins();
  if (wheelCoinsText) wheelCoinsText->setText(std::to_string(coinsCount));
}

void LuckyWheelController::setTurnButtons(bool on) {
  for (engine::Button* b : {freeSpin, coinsSpin, videoSpin})
    if (b) b->setInteractable(on);
}

bool LuckyWheelController::normalSpinButtonClick() {
  if (!fortuneController || !fortuneController->canTurn()) return false;
  // Reads the stored flag again, as freeSpinAvailable is only as fresh as the last update(). The
  // gift is used up before the turn, so it can't pay for a second one.
  if (prefs::freeGiftEnabled().get() == 1) {
    prefs::freeGiftEnabled().set(0);
    fortuneController->TurnWheel();
  } else {
    if (!wallet::canPay(SS::paidSpinPrice)) {
      engine::log::warn("wheel: not enough coins for a turn");
      RewardToast::show(scene(), SS::purchaseFailedText);
      return false;
    }
    wallet::add(-SS::paidSpinPrice);
    fortuneController->TurnWheel();
  }
  engine().prefs().flush();
  refreshCoins();
  // Swaps the free and paid buttons at once instead of a frame later.
  update();
  return true;
}

void LuckyWheelController::showSpinRewardedAd() {
  AnalyticsEventTracker::Instance().trackWatchRewardedAd("lucky_wheel");
  if (!fortuneController || !fortuneController->canTurn()) return;
  if (!adverts().showRewarded(SS::PlacementIDRewardedFortuneWheel))
    RewardToast::show(scene(), RewardToast::kNoVideo);
}

void LuckyWheelController::doubleRewardButtonClick() {
  AnalyticsEventTracker::Instance().trackWatchRewardedAd("lucky_wheel_double");
  // Doubling needs a prize still waiting in the popup; the request is tracked even when refused.
  if (!fortuneController || !fortuneController->popupPending) return;
  if (!adverts().showRewarded(kDoublePlacement)) RewardToast::show(scene(), RewardToast::kNoVideo);
}

}  // namespace teko
