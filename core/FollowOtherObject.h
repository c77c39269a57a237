#pragma once
// Every frame, moves its object to another object's x and y (z 0), while that object exists.
#include "core/SceneLink.h"
#include "platform/Component.h"

namespace teko {

class FollowOtherObject : public engine::Component {
 public:
  ObjectLink followedOtherObject;

  void update() override;
};

}  // namespace teko
