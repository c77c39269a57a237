// EnemyControllerBase: the walk, idle and shot frame animations, shooting turns between walk
// loops and the projectile.
#include "core/GameManager.h"
#include "enemies/EnemyCannonBall.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyControllerBase::showSprite(const engine::Sprite* sprite) {
  // Hurt frames replace whatever the caller passed. currentFrame counts in the caller's list,
  // which may be longer, so it is wrapped: frame 5 with two hurt sprites shows hurt sprite 1.
  if (blinking_ && !dying_ && !hurtSprites.empty()) {
    sprite = hurtSprites[size_t(currentFrame) % hurtSprites.size()];
  }
  if (render_ && sprite) render_->setSprite(sprite);
}

void EnemyControllerBase::WalkAnimation() {
  // An enemy without walk frames has nothing to show (and a frame count of 0 to divide by).
  if (animationSpeed <= 0 || lifes <= 0 || walkSprites.empty()) return;
  const int count = int(walkSprites.size());
  currentFrame = (currentFrame + 1) % count;
  showSprite(walkSprites[size_t(currentFrame)]);
  const bool lastFrame = currentFrame == count - 1;
  if (destroyAfterOneWalkLoopFinish && lastFrame) {
    scene().destroy(gameObject());
    return;
  }
  // Requiring shotEveryLoopCount to be at least 1 also keeps the modulo below from dividing by
  // zero.
  if (canShot && shotEveryLoopCount >= 1 && lastFrame) {
    // With shotEveryLoopCount 3, a count starting at 1 shoots after the very first loop, and from
    // then on whenever the count reaches 3.
    const bool shootNow =
        walkLoopsCount == shotEveryLoopCount || (walkLoopsCount == 1 && !firstShootDone);
    if (shootNow && !ShotSprites.empty()) {
      firstShootDone = true;
      // Walking and shooting share currentFrame, so a pending walk step must not run beside the
      // shot chain. ShotAnimation schedules walking again when the turn ends.
      cancelInvoke("WalkAnimation");
      if (!shotStartEvent.empty()) gameObject().sendMessage(shotStartEvent);
      if (pauseMovementWhenShot) StopMovement(true, true);
      currentFrame = 0;
      invoke("ShotAnimation", shotDelay == 0 ? animationSpeed : shotDelay);
    } else {
      invoke("WalkAnimation", animationSpeed);
    }
    // Cycles through 1 to shotEveryLoopCount: with 3, 1 becomes 2, 2 becomes 3 and 3 becomes 1.
    walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
    return;
  }
  invoke("WalkAnimation", animationSpeed);
}

void EnemyControllerBase::IdleAnimation() {
  if (animationSpeed <= 0 || walkSprites.empty()) return;
  currentFrame = (currentFrame + 1) % int(walkSprites.size());
  showSprite(walkSprites[size_t(currentFrame)]);
  invoke("IdleAnimation", animationSpeed);
}

void EnemyControllerBase::ShotAnimation() {
  if (lifes <= 0 || ShotSprites.empty()) return;
  cancelInvoke("IdleAnimation");
  const int count = int(ShotSprites.size());
  // The index advances before it is shown, so from 0 a four-frame list shows 1, 2, 3, and a repeat
  // begins at 1 again.
  currentFrame = (currentFrame + 1) % count;
  showSprite(ShotSprites[size_t(currentFrame)]);
  if (currentFrame == shotOnFrame && visible()) invoke("InstatiateBullet", animationSpeed);
  if (currentFrame != count - 1) {
    invoke("ShotAnimation", animationSpeed);
    return;
  }
  shotCountDone += 1;
  currentFrame = 0;
  // One shooting turn plays the list shotCount times.
  if (shotCountDone == shotCount) {
    shotCountDone = 0;
    if (!shotFinishEvent.empty()) gameObject().sendMessage(shotFinishEvent);
    invoke("WalkAnimation", animationSpeed);
  } else {
    invoke("ShotAnimation", animationSpeed);
  }
}

void EnemyControllerBase::InstatiateBullet() {
  // This runs animationSpeed after the shot frame, and the enemy may have begun dying meanwhile.
  if (dying_) return;
  engine::Vec2 offset = spawnBulletAtPosition;
  // The offset is given for the unmirrored enemy: {1, 0.5} becomes {-1, 0.5}.
  if (mirrored_) offset.x = -offset.x;
  if (!BulletTemplate.empty() && engine().hasTemplate(BulletTemplate)) {
    const engine::Vec3 at = gameObject().position();
    if (engine::GameObject* shot =
            scene().instantiate(BulletTemplate, {at.x + offset.x, at.y + offset.y, 0}))
      if (auto* ball = shot->getComponent<EnemyCannonBall>()) ball->setVelocity(!mirrored_);
  }
  if (!bulletInstantiateEvent.empty()) gameObject().sendMessage(bulletInstantiateEvent);
  if (pauseMovementWhenShot) resumeMovementWithoutLifeIncrease();
}

}  // namespace teko
