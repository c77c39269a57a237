#pragma once
// The star and shield protection's visual: it follows the hero, over its middle, a little smaller
// and lower while the hero is small.
#include "platform/Component.h"

namespace teko {

class PlayerShield : public engine::Component {
 public:
  engine::GameObject* followedObject = nullptr;  // the hero, set by the hero at start
  float offset = 0;                              // above the hero's position, set each frame
  float offsetBig = 1.8f;
  float offsetSmall = 1.25f;
  float scaleSmall = 0.8f;
  float scaleBig = 1;

  void onEnable() override { follow(); }
  void lateUpdate() override { follow(); }

 private:
  void follow();
};

}  // namespace teko
