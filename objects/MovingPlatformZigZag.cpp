/*
 * Steers the platform through a loop of eight phases by its height alone: once y enters the band
 * past the next column, the sideways speed flips, x is put on that column and the next phase
 * begins.
 */
#include "objects/MovingPlatformZigZag.h"

#include "platform/GameObject.h"

namespace teko {

void MovingPlatformZigZag::configureFromLevel(const LevelObjectData& data) {
  distance = data.getFloat("distance", distance);
}

// The map position lies midway between the columns: with distance 4 and x 10, the left column,
// where it starts, is at 8 and the right one at 12.
void MovingPlatformZigZag::Init() {
  engine::Vec3 p = gameObject().position();
  snapTo({p.x - distance / 2, p.y});
  initY = p.y;
  initX = p.x - distance / 2;
}

void MovingPlatformZigZag::StartMovement() { setVelocity({kVelocity, kVelocity}); }

void MovingPlatformZigZag::stepUpdate() {
  if (!started) return;
  const float d = distance, y0 = initY, y = gameObject().position().y;
  const float left = initX, right = initX + d;
  // Both ends are exclusive: with distance 4 and y0 at 0, phase 0 turns while y is between 4 and
  // 8, so a late step still turns within one band.
  auto between = [&](float lo, float hi) { return y0 + lo * d < y && y < y0 + hi * d; };
  auto turn = [&](int next, float column) {
    const engine::Vec2 v = velocity();
    setVelocity({-v.x, v.y});
    direction = next;
    snapTo({column, y});
  };
  switch (direction) {
    case 0:
      if (between(1, 2)) turn(1, right);
      break;
    case 1:
      if (between(2, 3)) turn(2, left);
      break;
    case 2:
      if (between(3, 4)) turn(3, right);
      break;
    case 3:
      if (between(4, 5)) {
        turn(4, left);
        ChangeVerticalVelocity();
        goUp = false;
      }
      break;
    case 4:
      if (between(2, 3)) turn(5, right);
      break;
    case 5:
      if (between(1, 2)) turn(6, left);
      break;
    case 6:
      if (between(0, 1)) turn(7, right);
      break;
    case 7:
      // Just below the start height both speeds flip, which closes the loop.
      if (between(-1, 0)) {
        const engine::Vec2 v = velocity();
        setVelocity({-v.x, -v.y});
        goUp = true;
        direction = 0;
        snapTo({left, y});
      }
      break;
    default:
      break;
  }
}

}  // namespace teko
