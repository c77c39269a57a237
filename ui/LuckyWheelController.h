#pragma once
// The game's front of the fortune wheel: a free spin when a gift waits ("FREE_GIFT_ENABLED"), a
// paid spin for 300 coins, a spin for a video, and the popup's "x2" for a video. A spin is
// checked first (the wheel free, enough coins) and charged only once it is sure to turn.
#include <string>

#include "platform/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace teko {

class FortuneWheel;

class LuckyWheelController : public engine::Component {
 public:
  static constexpr std::string_view kDoublePlacement = "fortune_wheel_double";

  engine::Button* freeSpin = nullptr;
  engine::Button* coinsSpin = nullptr;
  engine::Button* videoSpin = nullptr;
  engine::Text* paidSpinText = nullptr;
  engine::Text* wheelCoinsText = nullptr;
  FortuneWheel* fortuneController = nullptr;
  int coinsCount = 0;
  bool freeSpinAvailable = false;
  std::string sessionSpinId;

  void awake() override;
  void onEnable() override;
  void update() override;
  // The spin button: the free spin when one waits, else a paid one. False when refused.
  bool normalSpinButtonClick();
  // The video spin (also the menu's showSpinRewardedAd).
  void showSpinRewardedAd();
  // The popup's "x2": a video, then the piece paid twice.
  void doubleRewardButtonClick();
  void setTurnButtons(bool on);
  void refreshCoins();

  static std::string newSpinId(engine::Engine& engine);
};

}  // namespace teko
