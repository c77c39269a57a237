#pragma once
// On the level's main tile map: writes the map bounds to GameManager when the level starts, from
// the child "BoundsTilemap" when it exists and is active, else from its own tile map.
#include "platform/Component.h"

namespace teko {

class InitializeTilemap : public engine::Component {
 public:
  void start() override;
};

}  // namespace teko
