#pragma once
// A lift of platforms that keep coming: from the start, every 1.25 s it makes a platform
// ("MovingPlatformVerticalMultiSub") at the lower end of its shaft going up (`goUp`) or at the
// upper end going down; each moves at 6 units a second and removes itself at the far end, so
// the shaft holds one platform every 7.5 units. The map's box is the shaft ("Begin" at its top,
// "End" at its bottom); `platformsWidthScale` widens the platforms.
#include <string>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class MovingPlatformVerticalMultiMain : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kSpawnInterval = 1.25f;

  std::string platformTemplate = "MovingPlatformVerticalMultiSub";
  engine::GameObject* begin = nullptr;  // the upper end
  engine::GameObject* end = nullptr;    // the lower end
  float platformsWidthScale = 1;
  bool goUp = false;
  bool started = false;

  void awake() override;
  void start() override;
  void configureFromLevel(const LevelObjectData& data) override;

 private:
  void findParts();
  void spawn();
};

}  // namespace teko
