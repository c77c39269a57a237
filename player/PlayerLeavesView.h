#pragma once
// On the hero's sprite child: when the sprite stops being visible to the camera while the game
// runs and the hero is alive and not on a scripted move, the hero dies without the fall-off
// impulse, unless it is above the map's top (a high jump on a map lower than the view). This is
// how a fall into a pit ends.
#include "platform/Component.h"

namespace teko {

class PlayerController;

class PlayerLeavesView : public engine::Component {
 public:
  PlayerController* playerController = nullptr;

  void start() override;
  void onBecameInvisible() override;
};

}  // namespace teko
