#pragma once
// One of the four platforms of a PlatformQuad: once started it goes clockwise round an octagon
// about its parent, its vertices `distance` out on the axes and at (±2/3, ±2/3) of it on the
// diagonals, at `velocity`; at each vertex it is put back exactly on it. Platform 0 starts at the
// left vertex, 1 at the top, 2 at the right, 3 at the bottom. At every vertex but the bottom and
// the left ones a rider is handed the platform's new vertical speed.
#include <array>

#include "objects/MovingPlatformBase.h"

namespace teko {

class Moving_Platform_Big : public MovingPlatformBase {
 public:
  float distance = 6.25f;
  float velocity = 7;
  int index = 0;
  int direction = 0;
  bool sta = false;
  std::array<float, 4> velX{}, velY{};

  void StartRotation();

 protected:
  void Init() override;
  void stepUpdate() override;
};

}  // namespace teko
