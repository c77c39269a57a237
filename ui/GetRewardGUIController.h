#pragma once
// The two reward windows of a level: the level reward after the castle and the fairy queen's
// reward. Both spin a highlight over three coin amounts (0.2 s a step, 9 to 11 steps, picked by
// the seeded random source), centre the picked tile, and offer it as it is or tripled by a
// video. The level reward multiplies its amounts on every 8th level finished in the run (3x,
// then 4x ...). The fairy queen's window stands the game still while it is open: the level's
// clock does not run behind it.
//
// The video is settled once its close and its reward are both known (or the close is a moment
// old without one): the buttons stay off until then, and the amount is paid exactly once.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "ui/VideoSettlement.h"
#include "ui/VideoWatcher.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class MenuFocus;

class GetRewardGUIController : public engine::Component, public VideoWatcher {
 public:
  enum class Kind { LevelReward, FairyQueen };
  static constexpr float loopSpeed = 0.2f;
  static constexpr int kMinLoops = 8, kMaxLoops = 10;
  static constexpr float kToastWait = 2.0f;  // real seconds the coin toast shows before moving on

  Kind kind = Kind::LevelReward;
  std::array<engine::Text*, 3> rewardTexts{};
  std::array<engine::GameObject*, 3> borderImages{};
  std::array<engine::GameObject*, 3> tiles{};
  engine::GameObject* buttonsObject = nullptr;
  engine::Button* tripleButton = nullptr;
  engine::Button* takeButton = nullptr;
  engine::Text* rewardButtonText = nullptr;
  engine::Text* takeButtonText = nullptr;
  engine::GameObject* moreRewardInfoObject = nullptr;
  engine::Text* moreRewardInfoText = nullptr;
  engine::GameObject* moreRewardSuccessObject = nullptr;
  engine::Text* moreRewardSuccessText = nullptr;
  engine::GameObject* tutorial = nullptr;
  engine::Text* coinsText = nullptr;
  MenuFocus* focus = nullptr;

  int loops = 0;
  int currentLoop = 0;
  int pickedIndex = 0;
  int rewardedCoins = 0;  // the tripled amount
  int picked = 0;         // the amount as it is
  int coinsMultiply = 1;
  bool paid = false;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  // The x3 button: a video.
  void tripleButtonClicked();
  // The take button: the amount as it is, no video.
  void takeButtonClicked();

  void videoRewarded() override;
  void videoClosed() override;

  // The amounts the window offers (before the streak multiplier).
  const std::array<int, 3>& amounts() const;
  std::string_view placement() const;

 private:
  engine::Coroutine spin();
  engine::Coroutine finishAfterToast();
  void setButtons(bool on);
  void pay(int coins);
  void centrePicked();
  VideoSettlement video_;
  std::array<engine::Vec2, 3> tileHomes_{};
  bool homesKept_ = false;
};

}  // namespace teko
