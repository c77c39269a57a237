#pragma once
// Removes its object once the object it belongs to (`other`) is gone.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace teko {

class DestroyObjectIfOtherIsNull : public engine::Component {
 public:
  ObjectLink other;

  void update() override;
};

}  // namespace teko
