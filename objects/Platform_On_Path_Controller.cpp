/*
 * Passes the platform's change of position between two lateUpdate() calls on to the hero as an
 * equal shift. The triggers keep playerCollides, and lastPos is renewed every frame even with
 * nobody aboard or a walking hero, so a skipped step is never made up later in one jump.
 */
#include "objects/Platform_On_Path_Controller.h"

#include "core/GameManager.h"
#include "core/Hero.h"
#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"

namespace teko {

void Platform_On_Path_Controller::start() { lastPos = gameObject().position(); }

void Platform_On_Path_Controller::onTriggerEnter(engine::Collider2D& other) {
  if (!isHeroFeet(other)) return;
  // Counting starts from the place of contact, so movement made before the hero stepped on is not
  // handed over.
  lastPos = gameObject().position();
  playerCollides = true;
}

void Platform_On_Path_Controller::onTriggerExit(engine::Collider2D& other) {
  if (isHeroFeet(other)) playerCollides = false;
}

void Platform_On_Path_Controller::lateUpdate() {
  const engine::Vec3 p = gameObject().position();
  const engine::Vec3 d{p.x - lastPos.x, p.y - lastPos.y, p.z - lastPos.z};
  Hero* hero = GameManager::instance().hero();
  engine::GameObject* heroObject = GameManager::instance().player.get();
  // The limit is on the squared length: 1e-10 means that steps shorter than 0.00001 units are
  // ignored.
  if (playerCollides && d.x * d.x + d.y * d.y + d.z * d.z >= kMinMoveSquared && hero &&
      heroObject && !hero->walkActivated) {
    const engine::Vec3 h = heroObject->position();
    heroObject->setPosition({h.x + d.x, h.y + d.y, h.z + d.z});
  }
  lastPos = p;
}

}  // namespace teko
