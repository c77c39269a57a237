#pragma once
// Four platforms circling a centre (its "Platform0".."Platform3" children, Moving_Platform_Big):
// they start together once the hero comes within four camera half-heights of the centre, and
// circle for ever.
#include "platform/Component.h"

namespace teko {

class PlatformQuad : public engine::Component {
 public:
  static constexpr float kStartHalfHeights = 4;
  bool started = false;

  void update() override;
};

}  // namespace teko
