#pragma once
// Sits on the hero's rope joint (the body the hero hangs from): pushes that body to swing the rope.
#include "platform/Component.h"

namespace teko {

class RopeObjectTest : public engine::Component {
 public:
  // A force (x, y) in the body's own frame; z is ignored.
  void AddForce(float x, float y, float z);
};

}  // namespace teko
