#pragma once
// A boss's standing spell: `invokeBullet` makes every bullet of the group invisible, and a
// second later they fade in over a second.
#include <vector>

#include "core/SceneLink.h"
#include "platform/Component.h"

namespace teko {

class Boss_7_Bullet_Static_Controller : public engine::Component {
 public:
  static constexpr float kWait = 1;
  static constexpr float kFadeIn = 1;

  std::vector<ObjectLink> bullets;  // the group's children unless set

  void awake() override;
  void invokeBullet();
  void setAlpha(float a);
};

}  // namespace teko
