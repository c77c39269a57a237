/*
 * Runs one bubble from release to return. setPositionAndEnable resets and shows the object, the
 * first water contact starts the rise, and leaving the water or waiting too long leads to finish,
 * which destroys the bubble or hands it to its owner. The started flag separates the waiting phase
 * from the rising one.
 */
#include "objects/SwimBubble.h"

#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void SwimBubble::awake() {
  if (!spriteRenderer) spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->setEnabled(false);
}

void SwimBubble::setPositionAndEnable(engine::Vec2 pos) {
  gameObject().setPosition({pos.x, pos.y, 0});
  // State left from an earlier use is cleared before activation, so a pooled bubble begins hidden
  // and waiting again.
  started = false;
  waited_ = 0;
  if (spriteRenderer) spriteRenderer->setEnabled(false);
  gameObject().setActive(true);
}

void SwimBubble::update() {
  // The timeout counts only while waiting; once rising, only leaving the water ends the bubble.
  if (started) return;
  waited_ += engine::time().deltaTime;
  if (waited_ >= time) finish();
}

void SwimBubble::onTriggerEnter(engine::Collider2D& other) {
  if (started || !other.gameObject().compareTag(Tags::Water)) return;
  started = true;
  if (spriteRenderer) spriteRenderer->setEnabled(true);
  engine::Vec3 p = gameObject().position();
  scene().tweens().moveTo(gameObject(), {p.x, p.y + kRise, p.z}, time);
}

void SwimBubble::onTriggerExit(engine::Collider2D& other) {
  if (!started || !other.gameObject().compareTag(Tags::Water)) return;
  finish();
}

void SwimBubble::finish() {
  if (gameObject().isDestroyed() || !gameObject().activeSelf()) return;
  // Having an owner is not enough for pooling: destroyWhenWaterTriggerExit, true by default, must
  // be cleared too.
  if (destroyWhenWaterTriggerExit || !owner) {
    scene().destroy(gameObject());
    return;
  }
  scene().tweens().stop(gameObject());
  // Cleared before the switch-off, so a water exit reported by it is ignored in onTriggerExit
  // instead of finishing twice.
  started = false;
  gameObject().setActive(false);
  owner->disableBubble(*this);
}

}  // namespace teko
