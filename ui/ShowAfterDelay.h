#pragma once
// A text that fades in after a delay (0.5 s, linear), so a hint comes once the screen has settled.
#include "platform/Component.h"

namespace engine {
class Text;
}

namespace teko {

class ShowAfterDelay : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  float delay = 1.f;
  engine::Text* image = nullptr;  // the text whose alpha is animated

  void onEnable() override;
};

}  // namespace teko
