#pragma once
// A platform going up from its start to the y of its `moveTo` marker (or `distance` units above
// its start without one) and back down, at 6 to 8 units a second chosen at random when it starts.
#include "objects/MovingPlatformBase.h"

namespace teko {

class MovingPlatformVertical : public MovingPlatformBase {
 public:
  static constexpr float kBaseVelocity = 6;
  static constexpr float kVelocitySpread = 2;

  float VerticalVelocity = 0;
  float initY = 0;
  engine::GameObject* moveTo = nullptr;
  float moveToPos = 0;
  float distance = 10;

  void configureFromLevel(const LevelObjectData& data) override;

 protected:
  void Init() override;
  void StartMovement() override;
  void stepUpdate() override;
};

}  // namespace teko
