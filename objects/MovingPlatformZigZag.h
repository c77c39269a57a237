#pragma once
// A platform climbing diagonally at 6 units a second on each axis between two columns `distance`
// apart, turning sideways at every band of height `distance`, four bands up, then the same way
// back down; at each turn it is put back exactly on its column.
#include "objects/MovingPlatformBase.h"

namespace teko {

class MovingPlatformZigZag : public MovingPlatformBase {
 public:
  static constexpr float kVelocity = 6;

  float distance = 4;
  float initX = 0, initY = 0;
  int direction = 0;  // the phase, 0..7: four bands up, four down

  void configureFromLevel(const LevelObjectData& data) override;

 protected:
  void Init() override;
  void StartMovement() override;
  void stepUpdate() override;
};

}  // namespace teko
