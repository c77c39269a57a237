#pragma once
// The boss-killed hand-off to the hero's level finish, on an object of its own: the boss's
// object is destroyed by its death animation long before the delay is over, and whatever was
// scheduled on it would go with it. Made once per kill by EnemyBossBase.
#include "platform/Component.h"

namespace teko {

class BossLevelClear : public engine::Component {
 public:
  bool isFinalBoss = false;
  bool levelClearShowed = false;

  // Schedules the hand-off after `delay` seconds.
  void begin(float delay);
  void awake() override;
  void BossKilled();
  void showLevelClear();
};

}  // namespace teko
