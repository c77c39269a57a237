#pragma once
// Marks a hidden place's tile map: at start the map is shown fully (opaque white tint), so that
// only the hero's entering fades it.
#include "platform/Component.h"

namespace teko {

class HiddenPlaceController : public engine::Component {
 public:
  void start() override;
};

}  // namespace teko
