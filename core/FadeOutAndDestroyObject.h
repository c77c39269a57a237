#pragma once
// Fades its object (and its children) out from the start and removes it when the fade is over.
#include "platform/Component.h"

namespace teko {

class FadeOutAndDestroyObject : public engine::Component {
 public:
  float fadeDuration = 0.2f;

  void start() override;
};

}  // namespace teko
