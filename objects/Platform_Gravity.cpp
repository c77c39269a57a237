/*
 * Holds or drops the platform by switching its body between Static and Dynamic. The foot triggers
 * queue "Fall" and "Stop" by name, so awake() has to define these operations first; falled flips
 * at once, ahead of the delayed change of the body. update() reads falled to decide when the
 * object may be switched off, and reinstantiatePosition() undoes all of it, back to the place
 * start() stored.
 */
#include "objects/Platform_Gravity.h"

#include "core/GameManager.h"
#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
void setBody(engine::Component& c, engine::BodyType type) {
  if (auto* body = c.getComponent<engine::Rigidbody2D>()) {
    body->setBodyType(type);
    // Speed gathered in a fall is dropped here, so the next fall begins from rest.
    if (type != engine::BodyType::Dynamic) body->setVelocity({0, 0});
  }
}
}  // namespace

void Platform_Gravity::configureFromLevel(const LevelObjectData& data) {
  stopWhenPlayerLeave = data.getBool("stopWhenPlayerLeave", stopWhenPlayerLeave);
}

void Platform_Gravity::awake() {
  defineOperation("reinstantiatePosition", [this] { reinstantiatePosition(); });
  defineOperation("Fall", [this] { setBody(*this, engine::BodyType::Dynamic); });
  defineOperation("Stop", [this] { setBody(*this, engine::BodyType::Static); });
}

void Platform_Gravity::start() {
  initPos = gameObject().position().xy();
  GameManager::instance().gravityPlatforms.emplace_back(&gameObject());
}

void Platform_Gravity::update() {
  // A platform nobody has stepped on must stay active while it is out of view.
  if (!falled) return;
  auto* r = gameObject().getComponentInChildren<engine::SpriteRenderer>();
  if (r && !r->isVisible()) gameObject().setActive(false);
}

void Platform_Gravity::onTriggerEnter(engine::Collider2D& other) {
  if (!isHeroFeet(other)) return;
  invoke("Fall", kReactDelay);
  falled = true;
}

void Platform_Gravity::onTriggerExit(engine::Collider2D& other) {
  if (!isHeroFeet(other) || !stopWhenPlayerLeave) return;
  invoke("Stop", kReactDelay);
  falled = false;
}

void Platform_Gravity::reinstantiatePosition() {
  gameObject().setActive(true);
  // A "Fall" still waiting out its delay would otherwise drop the platform again just after it was
  // put back.
  cancelInvoke();
  setBody(*this, engine::BodyType::Static);
  falled = false;
  gameObject().setPosition({initPos.x, initPos.y, 0});
}

}  // namespace teko
