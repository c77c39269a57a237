/*
 * A timer that renews itself creates a platform at one end of the shaft, makes it a child of the
 * lift and gives it a direction and limits. From then on the platform moves and removes itself,
 * and the lift keeps no list of them.
 */
#include "objects/MovingPlatformVerticalMultiMain.h"

#include "objects/MovingPlatformVerticalMultiSub.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {

void MovingPlatformVerticalMultiMain::findParts() {
  begin = gameObject().findChild("Begin");
  end = gameObject().findChild("End");
}

void MovingPlatformVerticalMultiMain::awake() {
  findParts();
  defineOperation("Spawn", [this] { spawn(); });
}

void MovingPlatformVerticalMultiMain::configureFromLevel(const LevelObjectData& data) {
  findParts();  // the map configures an object before it wakes up
  goUp = data.getBool("goUp", goUp);
  platformsWidthScale = data.getFloat("platformsWidthScale", platformsWidthScale);
  if (data.size.y > 0 && begin && end) {
    // A box 15 high puts the upper end at local y 7.5 and the lower end at -7.5.
    begin->setLocalPosition({0, data.size.y / 2, 0});
    end->setLocalPosition({0, -data.size.y / 2, 0});
  }
}

void MovingPlatformVerticalMultiMain::start() {
  started = true;
  // The first platform comes after one interval, not at once.
  invoke("Spawn", kSpawnInterval);
}

void MovingPlatformVerticalMultiMain::spawn() {
  // Scheduled before the early returns, so a failed attempt costs one platform and does not end
  // the series.
  invoke("Spawn", kSpawnInterval);
  if (!begin || !end) return;
  const engine::Vec3 p = gameObject().position();
  const float y = goUp ? end->position().y : begin->position().y;
  engine::GameObject* o = scene().instantiate(platformTemplate, {p.x, y, 0});
  if (!o) return;
  o->setParent(&gameObject(), true);
  o->setLocalScale({platformsWidthScale, 1, 1});
  if (auto* sub = o->getComponent<MovingPlatformVerticalMultiSub>()) {
    // Has to be set before the next call, which picks the sign of the velocity from it.
    sub->goUpDirection = goUp;
    sub->setPositionsBeginEnd(begin->position().y, end->position().y);
  }
}

}  // namespace teko
