#pragma once
// The trigger of one water surface segment: a body falling in splashes the surface (with its
// vertical speed times its mass), and the hero entering swims and counts the segment, leaving
// uncounts it. A killing liquid lets nobody swim and is not counted.
#include "platform/Component.h"

namespace teko {

class Water;

class WaterDetector : public engine::Component {
 public:
  // The hero touching more segments than this at once does not splash the surface.
  static constexpr int kMaxSplashContacts = 4;
  static constexpr float kSplashDivisor = 40.f;

  bool touchKillPlayer = false;
  Water* water = nullptr;  // the surface this segment belongs to

  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
