#pragma once
// A platform going back and forth between its start and the x of its `moveTo` marker (or
// `distance` units to the right of its start without one), at 6 to 8 units a second chosen at
// random when it starts.
#include "objects/MovingPlatformBase.h"

namespace teko {

class MovingPlatformHorizontal : public MovingPlatformBase {
 public:
  static constexpr float kBaseVelocity = 6;
  static constexpr float kVelocitySpread = 2;

  engine::GameObject* moveTo = nullptr;
  float distance = 10;
  float initX = 0, maxX = 0;
  float HorizontalVelocity = 0;

  void configureFromLevel(const LevelObjectData& data) override;

 protected:
  void Init() override;
  void StartMovement() override;
  void stepUpdate() override;
};

}  // namespace teko
