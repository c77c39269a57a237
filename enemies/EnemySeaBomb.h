#pragma once
// A sea mine that bobs `moveDistance` up and back, a second each way, and goes off (the
// explosion sound, its motion stops) the moment its enemy dies.
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemySeaBomb : public engine::Component {
 public:
  static constexpr float kBobTime = 1;

  float moveDistance = 1;
  float initY = 0, moveTo = 0;
  float delayInit = 0;
  bool stoped = false;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void start() override;
  void update() override;

 private:
  void moveUp();
  void moveDown();
};

}  // namespace teko
