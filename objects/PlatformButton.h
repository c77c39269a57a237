#pragma once
// A floor button for platforms: when the hero's feet press it, it calls enableMovement on every
// platform that links it (their `button` property); when the last foot leaves it calls
// disableMovement, unless `latch` is set (then a platform it started runs to its end). It shows
// itself pressed while a foot is on it. A button may also call a named operation (`onPress`)
// on one other object it links (`target`), such as the knife gate's openKnifes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class PlatformButton : public engine::Component, public LevelConfigurable {
 public:
  bool latch = true;
  std::string onPress;

  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  void configureFromLevel(const LevelObjectData& data) override;

  // A platform this button drives.
  void drives(engine::GameObject& platform);
  bool pressed() const { return feet_ > 0; }

 private:
  void send(const char* operation);
  void show();
  std::vector<uint64_t> platforms_;
  uint64_t target_ = 0;
  int feet_ = 0;
};

}  // namespace teko
