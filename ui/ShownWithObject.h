#pragma once
// Keeps another object shown exactly while this one is and `wanted` holds: the on-screen controls
// live on a canvas of their own but belong to the HUD, which is switched on and off as a whole,
// and they appear once the player wants them (a touch of the screen, or the pause window's
// choice), also in the middle of play.
#include <functional>

#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class ShownWithObject : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  std::function<bool()> wanted;  // empty: always

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool isWanted() const { return !wanted || wanted(); }
};

}  // namespace teko
