#include "objects/MovingPlatformVerticalMultiSub.h"

#include "objects/MovingPlatformVerticalMultiMain.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {

void MovingPlatformVerticalMultiSub::setPositionsBeginEnd(float begin, float end) {
  initPositionY = begin;
  endPositionY = end;
  // Just made and placed in its lift (a change of place the physics goes to in the next step):
  // held there, it sets off on the step after.
  snapTo(gameObject().position().xy());
  setVelocity({0, goUpDirection ? kVelocity : -kVelocity});
}

void MovingPlatformVerticalMultiSub::Init() {
  if (engine::GameObject* parent = gameObject().parent())
    main = parent->getComponent<MovingPlatformVerticalMultiMain>();
}

void MovingPlatformVerticalMultiSub::stepUpdate() {
  const float y = gameObject().position().y;
  if ((goUpDirection && y >= initPositionY) || (!goUpDirection && y <= endPositionY))
    scene().destroy(gameObject());
}

}  // namespace teko
