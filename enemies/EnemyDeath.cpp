// EnemyControllerBase: losing lives, the stun (the shell), the blink after a hit, every death
// variant and the kill score. A death happens once: whatever hits a dying enemy again (dynamite
// on a fading corpse, a second bullet, a shell) finds it dying and does nothing, and the kill
// pays once.
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
// A blink lasts 8 fades of 0.1 s, 0.8 s in all.
constexpr int kBlinkSteps = 8;
constexpr float kBlinkTime = 0.1f;
constexpr float kBlinkAlpha = 0.4f;
constexpr engine::Vec2 kFallThroughVelocity{0, -15};
constexpr engine::Vec2 kKnockOutImpulse{4, 10};

GameManager& gm() { return GameManager::instance(); }
}  // namespace

void EnemyControllerBase::awardKill() {
  // Several death paths call this for the same enemy, for example DieFlipVertical() and then
  // DieAnimation(); the flag lets only the first one pay.
  if (killAwarded_) return;
  killAwarded_ = true;
  const int points = isBoss ? kBossKillScore : kKillScore;
  const engine::Vec2 at = gameObject().position().xy();
  if (GameMenus* m = gm().gameMenusController.get()) {
    m->UpdateScoreText(points, false);
    m->instantiateFloatingText(at, points);
  } else {
    // Without the menus there is no score text to update, so the points go straight to the total.
    gm().score += points;
  }
}

void EnemyControllerBase::DecreaseLife() {
  if (dying_ || lifes <= 0) return;
  lifes -= 1;
  if (lifes <= 0) {
    Die();
    return;
  }
  // Stuns at exactly this count: with 2 lives and a count of 1, the first hit stuns and the second
  // kills. The default 0 never stuns, as 0 lives has already led to Die().
  if (lifes == pauseEnemyWhenLifesCount) {
    StopMovement(true, true);
    if (dieSprites.size() == 1) showSprite(dieSprites[0]);
    ResumeMovementInvoke();
    return;
  }
  if (animateWhenDecreaseLife) DecreaseLifeAnimation(0);
}

// Skips the stun and the blink, whatever number of lives is left.
void EnemyControllerBase::DecreaseLifeToZero() {
  if (dying_) return;
  lifes = 0;
  Die();
}

// Each fade starts the next step when it completes. Even steps dim to 0.4 and odd ones return to
// 1, so step 7 leaves the enemy fully opaque. It is protected from step 0 until step 8.
void EnemyControllerBase::DecreaseLifeAnimation(int i) {
  if (i == 0) {
    isProtected = true;
    blinking_ = true;
    showSprite(nullptr);  // the hurt frame at once, not from the next animation step
  }
  if (i == kBlinkSteps) {
    isProtected = false;
    blinking_ = false;
    if (!hurtSprites.empty() && !walkSprites.empty()) {
      // The remainder keeps the index inside walkSprites whatever currentFrame holds.
      showSprite(walkSprites[size_t(currentFrame) % walkSprites.size()]);
    }
    return;
  }
  scene()
      .tweens()
      .fadeTo(gameObject(), i % 2 == 0 ? kBlinkAlpha : 1.f, kBlinkTime)
      .onComplete([this, i] { DecreaseLifeAnimation(i + 1); });
}

// `dying_` is set before anything else, so calls made further down cannot start a second death.
void EnemyControllerBase::Die() {
  if (dying_) return;
  dying_ = true;
  lifes = 0;
  bossKilled();
  if (rigid_) rigid_->setFreezeRotation(true);
  if (canSlide) {
    // Operations still pending, such as a recovery from the stun, must not run on the dead shell.
    cancelInvoke();
    StopMovement(true, true);
    if (box_) box_->setIsTrigger(true);
    DieAnimationFallDown();
    return;
  }
  StopMovement(true, true);
  if (fallDownAfterDie) {
    DieAnimation(false);
    if (box_) box_->setIsTrigger(true);
    if (rigid_) {
      // Has to follow StopMovement(), so that the body ends up dynamic with gravity and the corpse
      // falls. It is not faded, hence the false above.
      rigid_->setBodyType(engine::BodyType::Dynamic);
      rigid_->setGravityScale(1);
    }
  } else {
    if (box_) box_->setIsTrigger(true);
    DieAnimation(true);
  }
}

void EnemyControllerBase::bossKilled() {
  // Die(), DieFlipVertical() and DisableEnemy() can all pass here for one boss; the hero is told
  // once.
  if (!isBoss || bossKilled_) return;
  bossKilled_ = true;
  engine::log::info("Boss DIE");
  if (Hero* hero = gm().hero()) hero->onBossKilled();
}

void EnemyControllerBase::DieAnimationFallDown() {
  if (!dieSprites.empty()) showSprite(dieSprites[0]);
  // Kinematic and a trigger by now: it drops straight through the ground at that speed.
  setVelocity(kFallThroughVelocity);
}

void EnemyControllerBase::DieAnimation(bool fadeOut) {
  awardKill();
  // With several frames the fade is skipped and the frames alone time the end. One frame or none
  // waits waitSecondsToAnimateDie, then fades and disables the enemy.
  if (dieSprites.size() > 1) {
    dieFrame_ = 0;
    dieAnimationStep();
    return;
  }
  if (dieSprites.size() == 1) showSprite(dieSprites[0]);
  if (gameObject().activeInHierarchy() && fadeOut)
    scene()
        .tweens()
        .fadeTo(gameObject(), 0, dieFadeOutDuration)
        .delay(waitSecondsToAnimateDie)
        .onComplete(*this, "DisableEnemy");
}

// Schedules itself until the frames run out: 3 frames at 0.05 s show at 0, 0.05 and 0.1 s, and the
// object goes at 0.15 s. With dontDestroyWhenDie the last frame stays.
void EnemyControllerBase::dieAnimationStep() {
  if (dieFrame_ < dieSprites.size()) {
    showSprite(dieSprites[dieFrame_++]);
    invoke("DieAnimationStep", animationSpeed);
    return;
  }
  if (!dontDestroyWhenDie) scene().destroy(gameObject());
}

void EnemyControllerBase::DieFlipVertical() {
  if (dying_) return;
  if (isCloseToPlayer())
    if (auto* m = gm().MusicManager.get()) m->PlayEnemyDeadSound();
  // The points first: the enemy may be gone by the end of this frame.
  awardKill();
  if (flipAfterDieByBullet) {
    dying_ = true;
    lifes = 0;
    bossKilled();
    // Ends a running blink, whose next step would otherwise go on changing the corpse's opacity
    // and sprite.
    scene().tweens().stop(gameObject());
    lifes = 0;
    cancelInvoke();
    isSliding = false;
    paused = true;
    if (rigid_) {
      rigid_->setGravityScale(1);
      rigid_->setBodyType(engine::BodyType::Dynamic);
      rigid_->setFreezeRotation(true);
    }
    if (box_) box_->setIsTrigger(true);
    if (canSlide && !dieSprites.empty())
      showSprite(dieSprites[0]);
    else if (flipDieSprite)
      showSprite(flipDieSprite);
    if (render_) render_->flipY = true;
    // Clears the walking or sliding speed so that every knock-out starts from rest. The throw is
    // backwards: an enemy moving right gets (-4, 10).
    setVelocity({0, 0});
    if (rigid_)
      rigid_->addImpulse(
          {mirrored_ ? -kKnockOutImpulse.x : kKnockOutImpulse.x, kKnockOutImpulse.y});
  } else if (DestroyImmediatelyAfterDie) {
    dying_ = true;
    lifes = 0;
    DisableEnemy();
  } else {
    lifes = 0;
    Die();
  }
}

void EnemyControllerBase::DisableEnemy() {
  // A second call in the same frame finds the object already destroyed and leaves it alone.
  if (gameObject().isDestroyed()) return;
  dying_ = true;
  lifes = 0;
  bossKilled();
  cancelInvoke();
  gameObject().setActive(false);
  scene().destroy(gameObject());
}

}  // namespace teko
