#pragma once
// A cactus that rises out of a pipe: every few seconds it rises `moveYDistance` and sinks back,
// but never while the hero stands within 3 units of it (the hero may stand on the pipe).
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyCactus : public engine::Component {
 public:
  static constexpr float kHeroNear = 3;
  static constexpr const char* kTween = "cactusMove";

  float moveYDistance = 5;
  float moveTime = 1.5f;
  float moveDelay = 3;
  float initY = 0, moveToY = 0;
  bool firstStart = false;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void awake() override;
  void start() override;
  void update() override;
  void startMovement();
  void moveBack();

 private:
  void riseIfClear();
};

}  // namespace teko
