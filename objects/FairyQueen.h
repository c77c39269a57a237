#pragma once
// The fairy queen ("FairyQueen"): when the hero comes to her she speaks (her sound) and shows her
// bubble with the reward button; leaving hides it. The button offers a reward for watching a
// rewarded video (placement "RandomRewardPrincess"); the reward window that follows the video is
// the menus'. Without an advert service there is no video to offer: she speaks, but no bubble
// appears. With one and no video ready, the "no video" toast appears. A dead hero's coming and
// going is ignored.
#include "platform/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace teko {

class FairyQueen : public engine::Component {
 public:
  static constexpr std::string_view kScenario = "fairy_queen_reward";
  // The menus' failure toast; without it the missing video is only logged.

  engine::Animator* animator = nullptr;
  engine::GameObject* bubble = nullptr;
  engine::GameObject* rewardButton = nullptr;  // on its own canvas, kept over the bubble

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void lateUpdate() override;
  void getRewardButtonClick();
  bool bubbleShown() const { return shown_; }
  // Her reward was paid: the offer goes until the hero comes to her again.
  void offerTaken() { showBubble(false); }

 private:
  void showBubble(bool show);
  bool shown_ = false;
};

}  // namespace teko
