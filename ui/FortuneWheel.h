#pragma once
// The fortune wheel of eight pieces: a turn of 5 s that eases out (one turn in three, quadratic)
// or in and out (smootherstep), stops with the chosen piece under the pointer, shows it in a
// popup, and on claim pays coins, bullets or a potion. The wheel keeps its own running totals
// per kind ("totalGold" ...). LuckyWheelController decides who may spin (free, paid, video).
//
// The scene's one wheel is found through FortuneWheel::ins(engine): the first wheel made in the
// engine's set-up registers itself and is forgotten when it is destroyed, so a menu rebuilt on a
// return never reaches the old one.
#include <array>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace teko {

struct PieceFeatures {
  RewardEnum rewardCategory = RewardEnum::None;
  int rewardAmount = 0;
  int rewardChance = 0;  // 0-100, rising along the wheel for the chance-based pick
};

class FortuneWheel : public engine::Component {
 public:
  static constexpr int kPieces = 8;
  static constexpr float maxLerpRotationTime = 5.f;
  static constexpr float kPopupDelay = 0.1f;
  static constexpr int kSpinFee = 300;  // the fee reported for every spin
  // The wheel's final angle for each piece: piece i then stands under the pointer.
  static constexpr std::array<float, kPieces> sectorsAngles{-90,  -135, -180, -225,
                                                            -270, -315, -360, -45};
  static std::array<PieceFeatures, kPieces> defaultPieces();

  std::array<PieceFeatures, kPieces> PiecesOfWheel = defaultPieces();
  engine::GameObject* wheelParent = nullptr;  // the disc that turns
  engine::GameObject* popupPanel = nullptr;
  engine::Image* rewardImageHeader = nullptr;
  engine::Text* rewardTextHeader = nullptr;
  engine::Image* rewardImagePopup = nullptr;
  engine::Text* rewardTextPopup = nullptr;
  // Both turn buttons on or off (LuckyWheelController's).
  std::function<void(bool)> setTurnButtons;
  int turnCost = 0;  // in the wheel's own gold; the game charges coins before the turn
  bool controlResultReward = false;

  float startAngle = 0;
  float finalAngle = 0;
  float currentLerpRotationTime = 0;
  int rewardIndex = 0;
  int randomChange = 0;
  int rewardMultiplier = 1;
  bool isStarted = false;
  bool firstSpin = true;
  bool popupPending = false;  // the turn ended, the popup waits for its claim

  static FortuneWheel* ins(engine::Engine& engine);

  void awake() override;
  void onDestroy() override;
  void fixedUpdate() override;

  // Whether a turn may start now (none running or waiting for its claim, enough of the wheel's
  // gold). Checked before anything is charged for the turn.
  bool canTurn() const;
  // Starts a turn. False (and nothing changed) when canTurn() says no.
  bool TurnWheel();
  int GetRewardIndex();
  void GiveAwardByAngle();
  void ClaimReward();
  // The popup's "x2": pays the piece twice (the caller puts a video in front of it).
  void DoubleReward();
  int total(RewardEnum kind) const;

  // The eased share of the turn done at t (0..1) for an easing choice (0: ease-out).
  static float eased(float t, int randomChange);
  // The piece of a whole-degree rest angle (-90 -> 0 ... -45 -> 7), or -1.
  static int pieceForAngle(int degrees);
  // The piece under the pointer at a disc angle (the header follows it during the turn).
  static int pieceUnderPointer(float discAngle);
  static std::string iconOf(RewardEnum kind);
  static std::string labelOf(const PieceFeatures& piece);

  const std::string* spinId = nullptr;  // the wheel screen's session id, for the analytics

 private:
  void showPiece(engine::Image* image, engine::Text* text, int piece);
  void pay(RewardEnum kind, int amount);
  void setTotal(RewardEnum kind, int value);
  int lastHeader_ = -1;
};

}  // namespace teko
