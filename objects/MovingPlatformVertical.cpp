/*
 * Init() fixes the speed and both turning heights, StartMovement() sends the platform upwards, and
 * stepUpdate() reverses it at either height.
 */
#include "objects/MovingPlatformVertical.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace teko {

void MovingPlatformVertical::configureFromLevel(const LevelObjectData& data) {
  moveTo = data.link("moveTo");
  distance = data.getFloat("distance", distance);
}

void MovingPlatformVertical::Init() {
  VerticalVelocity = kBaseVelocity + kVelocitySpread * engine::random().value();
  initY = gameObject().position().y;
  // The marker's height is read once, so moving the marker later does not change the turning
  // point.
  moveToPos = moveTo ? moveTo->position().y : initY + distance;
}

void MovingPlatformVertical::StartMovement() { setVelocity({0, VerticalVelocity}); }

void MovingPlatformVertical::stepUpdate() {
  const float y = gameObject().position().y;
  // goUp is true at first, so a platform still waiting at initY does not count as having arrived
  // there.
  if ((goUp && y >= moveToPos) || (!goUp && y <= initY)) ChangeVerticalVelocity();
}

}  // namespace teko
