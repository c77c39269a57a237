/*
 * Runs a platform on a rope between a pulley and a lowest point, started and stopped by a button's
 * messages. The sign of moveVelocity is the direction, and each enableMovement reverses it before
 * setting the body moving. update then stretches the rope and halts the platform at the end it is
 * heading for. start must come before the first enableMovement, because it prepares the sign that
 * call flips.
 */
#include "objects/PlatformButtonActivated.h"

#include <cmath>

#include "objects/PlatformButton.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void PlatformButtonActivated::findParts() {
  engine::GameObject& o = gameObject();
  Platform = o.findChild("Platform");
  rope = o.findChild("Rope");
  roll = o.findChild("Roll");
  bottomMaxPosition = o.findChild("Bottom");
}

void PlatformButtonActivated::awake() {
  findParts();
  defineOperation("enableMovement", [this] { enableMovement(); });
  defineOperation("disableMovement", [this] { disableMovement(); });
}

void PlatformButtonActivated::configureFromLevel(const LevelObjectData& data) {
  findParts();  // the map configures an object before it wakes up
  moveDownFirstly = data.getBool("moveDownFirstly", moveDownFirstly);
  moveVelocity = data.getFloat("moveVelocity", moveVelocity);
  // The map's box is the shaft: the pulley at its top, the platform's lowest place at its bottom
  // (the platform standing on the box's bottom edge), where it starts unless it goes down first.
  if (data.size.y > 0 && roll && bottomMaxPosition && Platform) {
    // Local heights count from the middle of the box: a box 10 high puts the pulley at 5 and the
    // platform's lowest centre at -5 plus half its thickness.
    const float top = data.size.y / 2, bottom = -data.size.y / 2 + kThickness / 2;
    roll->setLocalPosition({0, top, 0});
    bottomMaxPosition->setLocalPosition({0, bottom, 0});
    rope->setLocalPosition({0, top, 0});
    Platform->setLocalPosition({0, moveDownFirstly ? top - kStartUnderRoll : bottom, 0});
  }
  // The button does not know its platforms from the map, so this one signs up with the button it
  // links.
  if (engine::GameObject* b = data.link("button"))
    if (auto* button = b->getComponent<PlatformButton>()) button->drives(gameObject());
}

engine::Rigidbody2D* PlatformButtonActivated::platformBody() const {
  return Platform ? Platform->getComponent<engine::Rigidbody2D>() : nullptr;
}

void PlatformButtonActivated::start() {
  // The sign is the opposite of the first trip, as enableMovement flips it: with moveDownFirstly
  // and a speed of 3 it starts at 3, and the first press makes it -3, downwards.
  moveVelocity = moveDownFirstly ? std::abs(moveVelocity) : -std::abs(moveVelocity);
  goUp = moveVelocity > 0;
  setRopeLength();
}

void PlatformButtonActivated::enableMovement() {
  active = true;
  moveVelocity = -moveVelocity;
  goUp = moveVelocity > 0;
  if (auto* body = platformBody()) body->setVelocity({0, moveVelocity});
}

// The sign of moveVelocity stays, so a platform stopped halfway down goes up at the next press.
void PlatformButtonActivated::disableMovement() {
  active = false;
  if (auto* body = platformBody()) body->setVelocity({0, 0});
}

void PlatformButtonActivated::setRopeLength() {
  if (!rope || !roll || !Platform) return;
  auto* r = rope->getComponent<engine::SpriteRenderer>();
  if (!r) return;
  // The rope is as long as the height between platform and pulley, so it has to be set again
  // whenever the platform has moved.
  r->size = {kRopeWidth, std::abs(Platform->position().y - roll->position().y)};
}

void PlatformButtonActivated::update() {
  if (!active || !Platform || !roll || !bottomMaxPosition) return;
  setRopeLength();
  const float y = Platform->position().y;
  const bool up = moveVelocity > 0;
  // Only the end ahead is tested. A platform resting just past one end can therefore leave it once
  // the direction is reversed, instead of being stopped again at once.
  if ((up && y > roll->position().y - kStopUnderRoll) ||
      (!up && y < bottomMaxPosition->position().y)) {
    if (auto* body = platformBody()) body->setVelocity({0, 0});
  }
}

}  // namespace teko
