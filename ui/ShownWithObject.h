#pragma once
// Keeps another object shown exactly while this one is: the on-screen controls live on a canvas
// of their own but belong to the HUD, which is switched on and off as a whole.
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class ShownWithObject : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  bool enabledByConfiguration = true;  // false: the target stays hidden

  void onEnable() override;
  void onDisable() override;
};

}  // namespace teko
