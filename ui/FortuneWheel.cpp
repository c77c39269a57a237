/*
 * Turns a disc to a piece chosen beforehand and pays that piece once the player claims it.
 * TurnWheel() picks the piece and the final angle, fixedUpdate() eases the disc towards it, and
 * GiveAwardByAngle() reads the piece back from the rest angle and opens the popup after a short
 * delay. ClaimReward() then pays and frees the buttons. isStarted covers the turn and popupPending
 * the time until the claim; while either is set, canTurn() refuses a new turn.
 */
#include "ui/FortuneWheel.h"

#include <algorithm>
#include <cmath>

#include "core/AnalyticsEventTracker.h"
#include "core/CounterRange.h"
#include "core/PrefsKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CoinWallet.h"
#include "ui/UiFactory.h"

namespace teko {
namespace {

// Held as an extension of the engine, so each engine has its own slot and no global pointer is
// needed.
struct WheelInstance : engine::EngineExtension {
  FortuneWheel* wheel = nullptr;
};

constexpr std::array<RewardEnum, 8> kKinds{RewardEnum::Gold, RewardEnum::Life, RewardEnum::Energy,
                                           RewardEnum::Gem1, RewardEnum::Gem2, RewardEnum::Gem3,
                                           RewardEnum::Gem4, RewardEnum::Money};
constexpr int kFullTurnsMin = 5, kFullTurnsMax = 7;

}  // namespace

std::array<PieceFeatures, FortuneWheel::kPieces> FortuneWheel::defaultPieces() {
  // Chances rise along the wheel: the chance-based pick is then a weighted pick.
  return {{{RewardEnum::Gold, 50, 20},
           {RewardEnum::Gem1, 5, 35},
           {RewardEnum::Gold, 100, 50},
           {RewardEnum::Gem2, 1, 58},
           {RewardEnum::Gold, 150, 70},
           {RewardEnum::Gem1, 10, 82},
           {RewardEnum::Gold, 300, 88},
           {RewardEnum::Gold, 25, 100}}};
}

FortuneWheel* FortuneWheel::ins(engine::Engine& engine) {
  return engine.extension<WheelInstance>().wheel;
}

void FortuneWheel::awake() {
  auto& slot = engine().extension<WheelInstance>();
  if (!slot.wheel) slot.wheel = this;
  // The wheel's own totals: written with their defaults on the first open.
  for (RewardEnum k : kKinds)
    if (auto key = prefs::wheelTotal(k); key && !key->exists()) key->set(key->defaultValue);
  engine().prefs().flush();
  if (wheelParent) wheelParent->setLocalRotation(startAngle);
}

void FortuneWheel::onDestroy() {
  auto& slot = engine().extension<WheelInstance>();
  if (slot.wheel == this) slot.wheel = nullptr;
}

int FortuneWheel::total(RewardEnum kind) const {
  auto key = prefs::wheelTotal(kind);
  return key ? key->get() : 0;
}

void FortuneWheel::setTotal(RewardEnum kind, int value) {
  if (auto key = prefs::wheelTotal(kind)) key->set(value);
  engine().prefs().flush();
}

bool FortuneWheel::canTurn() const {
  return !isStarted && !popupPending && total(RewardEnum::Gold) >= turnCost;
}

bool FortuneWheel::TurnWheel() {
  if (!canTurn()) {
    engine::log::warn("wheel: a turn was refused (one runs, or not enough of the wheel's gold)");
    return false;
  }
  if (setTurnButtons) setTurnButtons(false);
  // Paid as the turn starts, after canTurn() has made sure that the total covers it.
  setTotal(RewardEnum::Gold, total(RewardEnum::Gold) - turnCost);
  engine::Random& rnd = engine().random();
  randomChange = rnd.range(0, 3);
  currentLerpRotationTime = 0;
  if (firstSpin) {
    // At angle 0 piece 6 is under the pointer (its sector angle is -360), so the header matches
    // the disc before the first turn.
    showPiece(rewardImageHeader, rewardTextHeader, 6);
    firstSpin = false;
  }
  // The upper bound of range() is excluded, hence the + 1: 5, 6 or 7 full turns.
  const int fullTurns = rnd.range(kFullTurnsMin, kFullTurnsMax + 1);
  rewardIndex = controlResultReward ? GetRewardIndex() : rnd.range(0, kPieces);
  // Sector angles are negative, so they lengthen the turn. Piece 2 with 5 full turns gives -(1800
  // + 180) = -1980, which is -180 after whole turns are taken off, the rest angle of piece 2.
  finalAngle = -(360.f * float(fullTurns) - sectorsAngles[size_t(rewardIndex)]);
  isStarted = true;
  return true;
}

int FortuneWheel::GetRewardIndex() {
  const int r = engine().random().range(0, 100);
  // The first piece whose chance reaches the roll wins, so a piece's weight is its step up from
  // the one before. With the default pieces, rolls 0 to 20 give piece 0 and 21 to 35 give piece 1.
  // The last chance has to be at least 99, or a high roll falls through to the previous index.
  for (int i = 0; i < kPieces; ++i)
    if (PiecesOfWheel[size_t(i)].rewardChance >= r) return i;
  return rewardIndex;
}

float FortuneWheel::eased(float t, int change) {
  // Both curves run from 0 to 1 but differ early on: at t = 0.25 this one has covered about 0.10
  // of the way, the quadratic one 0.44.
  if (change != 0) return t * t * t * (t * (6 * t - 15) + 10);
  return 1 - (1 - t) * (1 - t);
}

int FortuneWheel::pieceForAngle(int degrees) {
  // A rest on piece 6 arrives here as 0, because whole turns have been taken off, while the table
  // holds -360 for it.
  if (degrees == 0) return 6;
  for (int i = 0; i < kPieces; ++i)
    if (int(sectorsAngles[size_t(i)]) == degrees) return i;
  return -1;
}

int FortuneWheel::pieceUnderPointer(float discAngle) {
  int best = 0;
  float bestDistance = 360;
  for (int i = 0; i < kPieces; ++i) {
    // Takes off whole turns, then folds the difference into -180 to 180 so that the nearest piece
    // is found across the wrap. For a disc at -1990 and piece 2 at -180, -1810 becomes -10, a
    // distance of 10 degrees.
    float d = std::fmod(discAngle - sectorsAngles[size_t(i)], 360.f);
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    if (std::abs(d) < bestDistance) {
      bestDistance = std::abs(d);
      best = i;
    }
  }
  return best;
}

void FortuneWheel::fixedUpdate() {
  if (!isStarted) return;
  const float t = currentLerpRotationTime / maxLerpRotationTime;
  // The last step can have t slightly above 1, where the quadratic curve would turn back; the
  // clamp also absorbs rounding.
  const float e = std::clamp(eased(t, randomChange), 0.f, 1.f);
  const float angle = startAngle + (finalAngle - startAngle) * e;
  if (wheelParent) wheelParent->setLocalRotation(angle);
  // The pointer's header follows the piece passing under it.
  if (const int under = pieceUnderPointer(angle); under != lastHeader_) {
    lastHeader_ = under;
    showPiece(rewardImageHeader, rewardTextHeader, under);
  }
  currentLerpRotationTime += engine::time().fixedDeltaTime;
  if (currentLerpRotationTime > maxLerpRotationTime || angle == finalAngle) {
    currentLerpRotationTime = maxLerpRotationTime;
    // Set exactly, since the last eased angle may fall short and the piece is looked up by whole
    // degrees.
    if (wheelParent) wheelParent->setLocalRotation(finalAngle);
    isStarted = false;
    // fmod keeps the sign, so -1980 becomes -180: the same position of the disc, in the form
    // pieceForAngle() expects and a start for the next turn.
    startAngle = std::fmod(finalAngle, 360.f);
    GiveAwardByAngle();
  }
}

void FortuneWheel::GiveAwardByAngle() {
  const int piece = pieceForAngle(int(std::lround(startAngle)));
  if (piece < 0) {
    engine::log::info("There is no reward for this angle, please check angles");
    // No popup follows here, so no claim would ever turn the buttons back on.
    if (setTurnButtons) setTurnButtons(true);
    return;
  }
  rewardIndex = piece;
  // Set before the delay, so no new turn can start between the stop and the popup.
  popupPending = true;
  showPiece(rewardImageHeader, rewardTextHeader, piece);
  scene()
      .tweens()
      .value(
          0, 1, kPopupDelay, [](float) {}, &gameObject())
      .onComplete([this] {
        showPiece(rewardImagePopup, rewardTextPopup, rewardIndex);
        if (popupPanel) popupPanel->setActive(true);
      });
}

void FortuneWheel::pay(RewardEnum kind, int amount) {
  AnalyticsEventTracker& tracker = AnalyticsEventTracker::Instance();
  const std::string id = spinId ? *spinId : std::string();
  switch (kind) {
    case RewardEnum::Gold:
      tracker.trackLuckySpin(id, kSpinFee, std::to_string(amount) + "_coins");
      // Won gold goes to the player's coins; the setTotal() at the end also counts it in the
      // wheel's own gold, which turnCost is taken from.
      wallet::add(amount);
      break;
    case RewardEnum::Gem1:
      tracker.trackLuckySpin(id, kSpinFee, std::to_string(amount) + "_bullets");
      prefs::bulletsCount().add(amount);
      break;
    case RewardEnum::Gem2:
      tracker.trackLuckySpin(id, kSpinFee, "potion");
      prefs::potionCount().set(1);
      break;
    case RewardEnum::None:
      engine::log::info("There is no reward for this angle, please check angles");
      return;
    // The other kinds have no effect in the game and only raise their own total.
    default:
      break;
  }
  setTotal(kind, counters::tally.add(total(kind), amount));
}

void FortuneWheel::ClaimReward() {
  // Makes the claim pay once: a second press finds nothing pending.
  if (!popupPending) return;
  popupPending = false;
  if (popupPanel) popupPanel->setActive(false);
  const PieceFeatures& p = PiecesOfWheel[size_t(rewardIndex)];
  pay(p.rewardCategory, p.rewardAmount * rewardMultiplier);
  // Doubling holds for one claim: a piece of 300 pays 600 after DoubleReward(), and the next one
  // pays its plain amount again.
  rewardMultiplier = 1;
  if (setTurnButtons) setTurnButtons(true);
}

void FortuneWheel::DoubleReward() {
  rewardMultiplier = 2;
  ClaimReward();
}

std::string FortuneWheel::iconOf(RewardEnum kind) {
  switch (kind) {
    case RewardEnum::Gold:
      return "icon_coin";
    case RewardEnum::Gem1:
      return "icon_bullet";
    case RewardEnum::Gem2:
      return "icon_potion";
    case RewardEnum::Life:
      return "icon_heart";
    case RewardEnum::Energy:
      return "icon_energy";
    case RewardEnum::Gem3:
      return "icon_gem3";
    case RewardEnum::Gem4:
      return "icon_gem4";
    case RewardEnum::Money:
      return "icon_money";
    default:
      return "icon_close";
  }
}

std::string FortuneWheel::labelOf(const PieceFeatures& piece) {
  if (piece.rewardCategory == RewardEnum::Gem2) return "POTION";
  return std::to_string(piece.rewardAmount);
}

void FortuneWheel::showPiece(engine::Image* image, engine::Text* text, int piece) {
  if (piece < 0 || piece >= kPieces) return;
  const PieceFeatures& p = PiecesOfWheel[size_t(piece)];
  if (image) image->setSprite(ui::uiSprite(iconOf(p.rewardCategory)));
  if (text) text->setText(labelOf(p));
}

}  // namespace teko
