#pragma once
// A fire jet: from the moment its enemy controller wakes it grows out of its emitter (its scale
// tweened from 0 to 1 over `animationTime`), burns for `activeTime`, shrinks back over
// `animationTime`, rests for `pauseTime` and grows again, for ever. The times are drawn when it
// starts: rest 2.5 to 3.5 s, burn 2 to 4 s. While shrunk to nothing its collider is off, so the
// emitter is safe to stand on.
#include "platform/Component.h"

namespace engine {
class Collider2D;
}

namespace teko {

class EnemyControllerBase;

class EnemyFireEmitterController : public engine::Component {
 public:
  static constexpr float kPauseMin = 2.5f, kPauseMax = 3.5f;
  static constexpr float kActiveMin = 2, kActiveMax = 4;

  float pauseTime = 3;
  float activeTime = 3;
  float animationTime = 0.5f;

  void awake() override;
  void start() override;
  void update() override;

  // Growing, burning or shrinking: the jet can hurt.
  bool burning() const { return burning_; }

 private:
  void grow();
  void shrink();
  EnemyControllerBase* base_ = nullptr;
  bool cycling_ = false;
  bool burning_ = false;
};

}  // namespace teko
