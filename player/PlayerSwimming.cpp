// The hero in water: the swimming state, the count of water volumes touched, bubbles and the
// swim stroke animation.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr float kBubbleInterval = 0.3f;
constexpr float kEntryBrake = 0.1f;  // the fall is braked to a tenth on entering water
}  // namespace

void PlayerController::setSwimming(bool swim) {
  if (swim) {
    if (isSwimming || isDead) return;
    if (!waterSplashTemplate.empty() && engine().hasTemplate(waterSplashTemplate))
      scene().instantiate(waterSplashTemplate, gameObject().position());
    if (!hasOperation("addSwimBubble"))
      defineOperation("addSwimBubble", [this] { addSwimBubble(); });
    cancelInvoke("addSwimBubble");
    invokeRepeating("addSwimBubble", kBubbleInterval, kBubbleInterval);
    animationSpeed = animationSpeedSlow;
    moveVelocity = moveVelocitySwimSlow;
    isSwimming = true;
    stopCoroutine(swimAnimationId_);
    swimAnimationinished = true;
    swimAnimationId_ = startCoroutine(swimAnimation());
    if (rigid) {
      rigid->setGravityScale(kSwimGravityScale);
      engine::Vec2 v = rigid->velocity();
      rigid->setVelocity({v.x, v.y * kEntryBrake});
    }
  } else {
    cancelInvoke("addSwimBubble");
    if (rigid) rigid->setGravityScale(1);
    isSwimming = false;
    moveVelocity = moveVelocitySlow;
  }
}

void PlayerController::increaseWaterColliders() { waterCollidersContacts += 1; }

void PlayerController::decreaseWaterColliders() {
  // Never below 0: an exit the count never saw (a revive reset it) must not eat a later entry.
  waterCollidersContacts = std::max(0, waterCollidersContacts - 1);
  if (waterCollidersContacts == 0) setSwimming(false);
}

void PlayerController::recountWaterContacts() {
  setSwimming(false);
  waterCollidersContacts = 0;
  // The body box leaves everything for one physics step and comes back: the water it is in then
  // reports entering again, through the same path as any entry.
  if (coll && coll->enabled()) {
    coll->setEnabled(false);
    bodyColliderStepsOff_ = 2;
  }
}

void PlayerController::addSwimBubble() {
  if (bubble.empty() || !engine().hasTemplate(bubble)) return;
  engine::Vec3 p = gameObject().position();
  p.x += isFlipped() ? 0.9f : -0.9f;
  p.y += lifes >= 2 ? 2.f : 1.4f;
  scene().instantiate(bubble, p);
}

engine::Coroutine PlayerController::swimAnimation() {
  while (!isDead && isSwimming) {
    swimAnimationinished = false;
    int count = swimFrames.empty() ? 0 : int(swimFrames[0].array.size());
    for (int i = 0; i < count; ++i) {
      setRendererSprite(swimFrames, i);
      co_await engine::waitSeconds(animationSpeedSlow);
    }
    swimAnimationinished = true;
    if (count == 0 || isDead) co_return;
  }
}

}  // namespace teko
