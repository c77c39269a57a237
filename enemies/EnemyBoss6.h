#pragma once
// The swooping boss: from its waking it swoops along a dip 18.75 units wide and 7.8 deep to the
// left and back to the right, 2 s a swoop after 3 s of hovering, turning before each.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class AudioClip;
}

namespace teko {

class EnemyControllerBase;

class EnemyBoss6 : public engine::Component {
 public:
  static constexpr float kStepX = 2.34375f;
  static constexpr float kDepths[9] = {0,       2.1875f, 4.375f,  6.5625f, 7.8125f,
                                       6.5625f, 4.375f,  2.1875f, 0};
  static constexpr float kSwoopTime = 2;
  static constexpr float kHover = 3;

  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  std::vector<engine::Vec3> path1, path2;
  const engine::AudioClip* clip = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void moveLeft();
  void moveRight();
  void setStartedFalse();

 private:
  void swoop(const std::vector<engine::Vec3>& path, bool thenLeft);
};

}  // namespace teko
