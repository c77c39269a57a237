#pragma once
// Carries the hero with a platform that something else moves (a PlatformPathMover, a tween):
// after every frame, while the hero's feet are on it and the hero is not walking, the hero is
// moved by the platform's whole displacement since the last frame.
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class Platform_On_Path_Controller : public engine::Component {
 public:
  static constexpr float kMinMoveSquared = 1e-10f;

  bool playerCollides = false;
  engine::Vec3 lastPos;

  void start() override;
  void lateUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
