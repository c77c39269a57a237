#pragma once
// The revive offer after a death past a checkpoint: a count-down from 5 (game seconds, so it
// stands while a video plays) that ends in the game-over window; a video puts the hero back at
// the checkpoint; "No thanks" (Escape) opens the game-over window at once. The first offer ever
// explains itself and waits for the player instead of counting.
#include "platform/Component.h"
#include "ui/VideoSettlement.h"
#include "ui/VideoWatcher.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace teko {

class MenuFocus;

class ReviveGUIController : public engine::Component, public VideoWatcher {
 public:
  static constexpr int countDownFrom = 5;
  static constexpr float kStep = 1.f;

  engine::Text* timeText = nullptr;
  engine::GameObject* tutorial = nullptr;
  engine::Button* reviveButton = nullptr;
  engine::Button* declineButton = nullptr;
  MenuFocus* focus = nullptr;
  int currentTime = countDownFrom;

  ReviveGUIController();
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  void countDownStep();
  void reviveButtonClick();
  void disable();  // the decline button

  void videoRewarded() override;
  void videoClosed() override;

 private:
  void showTime();
  void setButtons(bool on);
  VideoSettlement video_;
};

}  // namespace teko
