#pragma once
// A boss's volley: every bullet of the group gets a dynamic body when the group is made, so
// they fall under gravity.
#include <vector>

#include "core/SceneLink.h"
#include "platform/Component.h"

namespace teko {

class Boss_7_Bullet_Controller : public engine::Component {
 public:
  std::vector<ObjectLink> bullets;  // the group's children unless set

  void start() override;
};

}  // namespace teko
