#pragma once
// One platform of a lift (MovingPlatformVerticalMultiMain): it goes up or down the shaft at 6
// units a second from the moment the lift makes it and removes itself at the far end.
#include "objects/MovingPlatformBase.h"

namespace teko {

class MovingPlatformVerticalMultiMain;

class MovingPlatformVerticalMultiSub : public MovingPlatformBase {
 public:
  static constexpr float kVelocity = 6;

  MovingPlatformVerticalMultiMain* main = nullptr;
  float endPositionY = 0;   // the shaft's lower end
  float initPositionY = 0;  // its upper end
  bool goUpDirection = false;

  // Called by the lift right after making it: the shaft's ends, and off it goes.
  void setPositionsBeginEnd(float begin, float end);

 protected:
  void Init() override;
  void stepUpdate() override;
};

}  // namespace teko
