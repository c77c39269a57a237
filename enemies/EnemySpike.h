#pragma once
// A spiked ball or spike that only hurts: its enemy controller does the hurting. It keeps the
// turn it was placed with (`initZRotation`), for hazards that set it back.
#include "platform/Component.h"

namespace teko {

class EnemySpike : public engine::Component {
 public:
  float rotateBy = 10;
  float initZRotation = 0;

  void start() override;
};

}  // namespace teko
