#pragma once
// A short message over the level or the menu ("Reward complete", "Video cancelled", the no-video
// message) that removes itself after 2.5 s of real time, so it also goes while the game stands.
#include <string_view>

#include "platform/Component.h"

namespace engine {
class Scene;
}

namespace teko {

class RewardToast : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;
  static constexpr int kCanvasOrder = 900;  // over the windows, under an advert
  static constexpr std::string_view kRewardComplete = "Reward complete";
  static constexpr std::string_view kVideoCancelled = "Video cancelled";
  static constexpr std::string_view kNoVideo = "No video available\nTry again later";

  // A new toast in `scene` with `text` (a '\n' breaks it into two lines).
  static RewardToast& show(engine::Scene& scene, std::string_view text);

  void update() override;
  float shownFor = 0;
};

}  // namespace teko
