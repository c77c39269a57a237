#pragma once
// A bee that bobs up and down in place once its enemy wakes: `moveDistance` up over `delay`
// seconds and back, for as long as it lives.
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyBee : public engine::Component {
 public:
  float delay = 3;
  float moveDistance = 1;
  float initY = 0;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void start() override;
  void update() override;

 private:
  void moveUp();
  void moveDown();
};

}  // namespace teko
