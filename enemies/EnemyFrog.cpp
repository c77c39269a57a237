/*
 * Makes the frog hop by a repeating timer: update() starts it once the enemy controller has
 * started, Jump() launches the body and begins the picture sequence, and TriggerEnter2D() ends the
 * hop on landing. The controller is switched along with it, unpaused with a speed in the air and
 * paused with none on the ground. When no lives are left, update() cancels the frog's own timers.
 */
#include "enemies/EnemyFrog.h"

#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyFrog::awake() {
  defineOperation("Jump", [this] { Jump(); });
  defineOperation("jumpFrame", [this] { jumpFrame(); });
}

void EnemyFrog::start() {
  rigid = getComponent<engine::Rigidbody2D>();
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  baseScript = getComponent<EnemyControllerBase>();
}

void EnemyFrog::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (baseScript->lifes <= 0) {
    cancelInvoke();
    return;
  }
  if (!started && baseScript->started) {
    started = true;
    invokeRepeating("Jump", kFirstJump, kJumpEvery);
  }
}

void EnemyFrog::Jump() {
  if (!baseScript || baseScript->lifes < 1) return;
  baseScript->paused = false;
  // A flipped frog jumps right, an unflipped one left.
  if (rigid) rigid->setVelocity({baseScript->isFlipped() ? xVel : -xVel, yVel});
  baseScript->movementVelocity = xVel;
  baseScript->cancelInvoke();
  inAir_ = true;
  jumpFrame_ = 0;
  cancelInvoke("jumpFrame");
  jumpFrame();
}

// Shows one picture and schedules the next: three pictures appear at 0, 0.2 and 0.4 s, and the
// last one stays. An empty list returns before it is indexed.
void EnemyFrog::jumpFrame() {
  if (jumpFrame_ >= jumpSprites.size()) return;
  if (baseScript && baseScript->lifes > 0 && spriteRenderer)
    spriteRenderer->setSprite(jumpSprites[jumpFrame_]);
  ++jumpFrame_;
  if (jumpFrame_ < jumpSprites.size()) invoke("jumpFrame", kJumpFrameTime);
}

void EnemyFrog::TriggerEnter2D(engine::Collider2D& other) {
  if (!baseScript || !started || baseScript->lifes < 1) return;
  const std::string& tag = other.gameObject().tag();
  if (tag != Tags::Physics && tag != Tags::Bridge) return;
  // Still rising off the ground it jumped from.
  if (rigid && rigid->velocity().y > 0.1f) return;
  inAir_ = false;
  baseScript->movementVelocity = 0;
  if (rigid) rigid->setVelocity({0, 0});
  baseScript->paused = true;
  baseScript->cancelInvoke();
  cancelInvoke("jumpFrame");
  baseScript->WalkAnimation();
}

}  // namespace teko
