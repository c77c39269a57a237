#pragma once
// A falling stone: it drops at 15 units a second from where it is made (a rumble when it is near
// the camera) and is gone once it has left the screen or fallen out of the level.
#include "platform/Component.h"

namespace teko {

class EnemyStone : public engine::Component {
 public:
  static constexpr float kFallSpeed = 15;
  static constexpr float kSoundWidths = 0.55f;

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  bool seen_ = false;
};

}  // namespace teko
