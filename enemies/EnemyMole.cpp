/*
 * Cycles a mole between hidden and out by two operations that schedule themselves frame by frame
 * and then each other: ShowUpAnimation() runs the pictures forwards, HideAnimation() backwards.
 * currentFrame is shared by both, so each picks up where the other stopped. start() puts the mole
 * in its hidden state, and update() schedules the first rise when the enemy controller has
 * started. Once no lives are left, neither operation schedules anything more.
 */
#include "enemies/EnemyMole.h"

#include "core/GameManager.h"
#include "core/Hero.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyMole::awake() {
  defineOperation("ShowUpAnimation", [this] { ShowUpAnimation(); });
  defineOperation("HideAnimation", [this] { HideAnimation(); });
}

void EnemyMole::start() {
  baseScript = getComponent<EnemyControllerBase>();
  boxCollider = getComponent<engine::BoxCollider2D>();
  show(idleSprite);
  if (baseScript) {
    // The controller's own animation speed is kept here before it is zeroed; ShowUpAnimation()
    // gives it back when the mole is fully out.
    moveAnimationSpeed = baseScript->animationSpeed;
    baseScript->animationSpeed = 0;
    baseScript->paused = true;
  }
  if (canBeKilledWhenActive) setKillFlags(false);
  enableCollider(false);
}

void EnemyMole::show(const engine::Sprite* s) {
  if (auto* r = getComponent<engine::SpriteRenderer>(); r && s) r->setSprite(s);
}

// Sets the flags without asking canBeKilledWhenActive, so callers have to check it first, as
// setKillable() does.
void EnemyMole::setKillFlags(bool k) {
  if (!baseScript) return;
  baseScript->isKillable = baseScript->isKillableByStomp = baseScript->isKillableByBullet =
      baseScript->isKillableWhenPlayerProtectedByStar = k;
}

void EnemyMole::setKillable(bool killable) {
  if (canBeKilledWhenActive) setKillFlags(killable);
}

void EnemyMole::enableCollider(bool enabled) {
  out_ = enabled;
  Hero* hero = GameManager::instance().hero();
  engine::BoxCollider2D* trigger = hero ? hero->triggerCollider() : nullptr;
  // The box itself stays enabled: only its contact with the hero's trigger is switched off while
  // the mole is hidden. Without a hero just out_ changes.
  if (trigger && boxCollider) engine::Physics2D::ignoreCollision(*trigger, *boxCollider, !enabled);
}

bool EnemyMole::isPlayerToTheRightOfMe() const {
  engine::GameObject* hero = GameManager::instance().player.get();
  return hero && hero->position().x > gameObject().position().x;
}

void EnemyMole::Flip(bool flip) {
  if (baseScript) baseScript->setFlipped(flip);
}

void EnemyMole::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (!started && baseScript->started) {
    started = true;
    baseScript->paused = true;
    show(idleSprite);
    invoke("ShowUpAnimation", kFirstRise);
  }
  if (faceFlipToPlayer && baseScript->lifes > 0) Flip(isPlayerToTheRightOfMe());
}

void EnemyMole::ShowUpAnimation() {
  if (animationSpeed <= 0 || !baseScript || baseScript->lifes <= 0 || fadeInSprites.empty()) return;
  const int n = int(fadeInSprites.size());
  // With 4 pictures a rise from frame 0 shows 1, 2 and 3. The mole can touch the hero from the
  // first of these, but walks and becomes killable only at the last.
  currentFrame = (currentFrame + 1) % n;
  show(fadeInSprites[currentFrame]);
  enableCollider(true);
  if (currentFrame != n - 1) {
    invoke("ShowUpAnimation", animationSpeed);
    return;
  }
  baseScript->paused = false;
  baseScript->animationSpeed = moveAnimationSpeed;
  baseScript->beginWalkStartInvoke();
  if (canBeKilledWhenActive) setKillFlags(true);
  invoke("HideAnimation", activeTimeSeconds);
}

void EnemyMole::HideAnimation() {
  if (!baseScript || baseScript->lifes <= 0) return;
  baseScript->animationSpeed = 0;
  if (canBeKilledWhenActive) setKillFlags(false);
  // Contact ends before the first picture of the way down, so a sinking mole no longer touches the
  // hero.
  enableCollider(false);
  if (animationSpeed <= 0 || fadeInSprites.empty()) return;
  const int n = int(fadeInSprites.size());
  // Adding n keeps the result from going negative. With 4 pictures the way down from 3 shows 2, 1
  // and 0, which leaves currentFrame ready for the next rise.
  currentFrame = (currentFrame - 1 + n) % n;
  show(fadeInSprites[currentFrame]);
  if (currentFrame != 0) {
    invoke("HideAnimation", animationSpeed);
    return;
  }
  show(idleSprite);
  baseScript->paused = true;
  invoke("ShowUpAnimation", inactiveTimeSeconds);
}

}  // namespace teko
