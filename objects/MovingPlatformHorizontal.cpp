/*
 * Supplies the base class with two turning points and a speed: Init() fixes them, StartMovement()
 * sets off to the right, and stepUpdate() asks for a turn at either end.
 */
#include "objects/MovingPlatformHorizontal.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace teko {

void MovingPlatformHorizontal::configureFromLevel(const LevelObjectData& data) {
  moveTo = data.link("moveTo");
  distance = data.getFloat("distance", distance);
}

void MovingPlatformHorizontal::Init() {
  initX = gameObject().position().x;
  maxX = moveTo ? moveTo->position().x : initX + distance;
  HorizontalVelocity = kBaseVelocity + kVelocitySpread * engine::random().value();
}

void MovingPlatformHorizontal::StartMovement() { setVelocity({HorizontalVelocity, 0}); }

void MovingPlatformHorizontal::stepUpdate() {
  const float x = gameObject().position().x;
  // The direction is tested as well, so a platform slightly past an end does not turn again on the
  // next step while it is coming back.
  if ((goRight && x >= maxX) || (!goRight && x <= initX)) ChangeHorizontalVelocity();
}

}  // namespace teko
