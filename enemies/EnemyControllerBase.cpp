// EnemyControllerBase: start-up, activation near the hero, the dynamite check, the contacts its
// trigger forwards, the body's collisions and the hero's touch.
#include "enemies/EnemyControllerBase.h"

#include <cmath>

#include "core/BumpedBlock.h"
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Hero.h"
#include "core/HeroBullet.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
GameManager& gm() { return GameManager::instance(); }
}  // namespace

EnemyControllerBase::EnemyControllerBase() : rigidTypeInit(engine::BodyType::Dynamic) {}
EnemyControllerBase::~EnemyControllerBase() = default;

// Binds each name to its method so that it can be scheduled or cancelled by string, as update()
// does with "BeginWalk" and the death frames do with "DieAnimationStep".
void EnemyControllerBase::defineOperations() {
  // Makes a second call harmless: the names are registered once per object.
  if (hasOperation("WalkAnimation")) return;
  defineOperation("WalkAnimation", [this] { WalkAnimation(); });
  defineOperation("IdleAnimation", [this] { IdleAnimation(); });
  defineOperation("ShotAnimation", [this] { ShotAnimation(); });
  defineOperation("InstatiateBullet", [this] { InstatiateBullet(); });
  defineOperation("BeginWalk", [this] { BeginWalk(); });
  defineOperation("ResumeMovement", [this] { ResumeMovement(); });
  defineOperation("DieAnimationStep", [this] { dieAnimationStep(); });
  defineOperation("DisableEnemy", [this] { DisableEnemy(); });
  defineOperation("DecreaseLife", [this] { DecreaseLife(); });
  defineOperation("DieFlipVertical", [this] { DieFlipVertical(); });
}

void EnemyControllerBase::awake() { defineOperations(); }

void EnemyControllerBase::start() {
  rigid_ = getComponent<engine::Rigidbody2D>();
  render_ = getComponent<engine::SpriteRenderer>();
  box_ = getComponent<engine::BoxCollider2D>();
  isWalkable = !walkSprites.empty();
  // Must come before rigidTypeInit is read below, so that a kinematic enemy also wakes as a
  // kinematic one.
  if (isKinematic && rigid_) rigid_->setBodyType(engine::BodyType::Kinematic);
  // Touching the ground is a collision only for a body the solver moves.
  if (setBodyTypeStaticAfterTouchGround && rigid_) rigid_->setWalkingMotion(false);
  paused = true;
  // A negative shotOnFrame means the last shot frame: with 6 sprites it becomes 5. With no sprites
  // it stays -1.
  if (canShot && shotOnFrame < 0) shotOnFrame = int(ShotSprites.size()) - 1;
  if (box_) {
    // Measured once here; touchedByHero() later uses the stored width, not the live box.
    engine::Rect b = box_->bounds();
    colliderWidth = b.w;
    colliderHeight = b.h;
  }
  // Adds to the level's attainable score the same amount awardKill() pays: 7000 for a boss, 100
  // for a killable enemy. An unkillable one that is no boss adds nothing.
  if (isBoss)
    gm().maxScore += kBossKillScore;
  else if (isKillable)
    gm().maxScore += kKillScore;
  // Remembered for update(), which gives the body this type again when the enemy wakes.
  if (rigid_) rigidTypeInit = rigid_->bodyType();
  applyFacing();
}

// Runs in two phases. Until `started` is set it only looks for a reason to wake and returns; after
// that the only per-frame work left here is the dynamite check. A time scale of 0 skips
// everything.
void EnemyControllerBase::update() {
  if (engine::time().timeScale == 0) return;
  // Done before the `started` check, so a sleeping enemy does not push the hero either.
  keepHeroBodyApart();
  if (!started) {
    // An enemy killed before it woke must not be set walking.
    if (dying_) return;
    if (isCloseToPlayer() || visible()) {
      if (rigid_) rigid_->setBodyType(rigidTypeInit);
      // Asked again every frame until the first one fires; BeginWalk cancels the rest.
      if (!isInvoking("BeginWalk")) beginWalkStartInvoke();
    }
    return;
  }
  Hero* hero = gm().hero();
  // Reached only by enemies that have woken, and only on screen. `dying_` keeps a blast that stays
  // active over several frames from killing the same enemy again.
  if (isKillableByDynamite && hero && hero->dynamiteActivated && visible() && !dying_) {
    if (!hero->dynamiteEnemyDieParticle.empty() &&
        engine().hasTemplate(hero->dynamiteEnemyDieParticle)) {
      engine::Vec2 c = centre();
      scene().instantiate(hero->dynamiteEnemyDieParticle, {c.x, c.y, 0});
    }
    // These two flags steer DieFlipVertical() past the knock-out into its immediate branch: the
    // points are awarded, then the object is removed at once, leaving just the particle.
    flipAfterDieByBullet = false;
    DestroyImmediatelyAfterDie = true;
    DieFlipVertical();
  }
}

void EnemyControllerBase::fixedUpdate() {
  if (started) physicsStep();
}

// The hero's body and an enemy's body pass through each other: their meeting is the touch the
// hero's trigger reports, not a push.
void EnemyControllerBase::keepHeroBodyApart() {
  // Tried again each frame until the hero exists, then never again. The flag is set even if the
  // hero has no box.
  if (heroBodyApart_ || !box_) return;
  engine::GameObject* hero = gm().player.get();
  if (!hero) return;
  if (auto* heroBox = hero->getComponent<engine::BoxCollider2D>())
    engine::Physics2D::ignoreCollision(*box_, *heroBox);
  heroBodyApart_ = true;
}

// Without a hero every enemy counts as close, so it wakes. The limit itself is included: with a
// camera 20 units wide, a hero up to 13 units away (20 * 0.65) is close.
bool EnemyControllerBase::isCloseToPlayer() const {
  engine::GameObject* hero = gm().player.get();
  if (!hero) return true;
  return engine::Vec2::distance(hero->position().xy(), gameObject().position().xy()) <=
         gm().cameraWidth * kActivationWidths;
}

bool EnemyControllerBase::visible() const { return render_ && render_->isVisible(); }

engine::Vec2 EnemyControllerBase::centre() const {
  // A disabled box is not measured; the result then falls back to the object's origin at the feet.
  if (box_ && box_->enabled()) {
    engine::Rect b = box_->bounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  return gameObject().position().xy();
}

void EnemyControllerBase::onBecameInvisible() {
  // A sliding shell is removed here while it still has lives, so one kicked off the screen does
  // not slide on. Bosses stay in any case.
  if ((isDead() || isSliding) && !isBoss && destroyWhenInvisibleAfterDie) DisableEnemy();
}

void EnemyControllerBase::onCollisionEnter(const engine::Collision2D& collision) {
  if (!setBodyTypeStaticAfterTouchGround || !rigid_) return;
  const std::string& tag = collision.gameObject().tag();
  if (tag == Tags::Physics || tag == Tags::Bridge || tag == Tags::PhysicsJointPlatform ||
      isPlatformTag(tag))
    rigid_->setBodyType(engine::BodyType::Static);
}

// Not symmetrical: false also makes the body Static, but true only enables the box again and
// leaves the body's type to the caller.
void EnemyControllerBase::changeAllComponentsState(bool state) {
  if (box_) box_->setEnabled(state);
  if (!state && rigid_) rigid_->setBodyType(engine::BodyType::Static);
}

// ---- Contacts forwarded by the trigger child ------------------------------------------------

void EnemyControllerBase::TriggerEnter2D(engine::Collider2D& other) {
  // The order of the tests matters: water is handled even for the dead, turning markers for
  // walkers and shells alike, then the walker's cases, and last the trap, which concerns only a
  // sliding shell.
  engine::GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  if (tag == Tags::Water) {
    // Counted whatever the enemy's state, so that enters and exits always pair up.
    if (waterContacts_++ == 0) changeSlideVelocity(true);
    return;
  }
  if (lifes <= 0) return;
  if (tag == Tags::HiddenPlace || tag == Tags::Bridge || tag == Tags::PortalTriggerForEnemies) {
    Flip();
    return;
  }
  if (!isSliding) {
    if (tag == Tags::Enemy && collidesWithOtherEnemies) {
      auto* e = o.getComponentInParent<EnemyControllerBase>();
      // Only this enemy turns; the other one is left alone. A dead or sliding neighbour, or one
      // that ignores enemies, causes no turn, and neither does contact while this body is
      // kinematic.
      if (e && e != this && e->lifes > 0 && e->collidesWithOtherEnemies && !e->isSliding &&
          !(rigid_ && rigid_->isKinematic()))
        Flip();
      return;
    }
    if (tag == Tags::EnemyObstacle) {
      // An enemy that is falling or jumping passes the marker, since its vertical speed must be
      // exactly 0 and its body dynamic. A boss turns regardless of both.
      const bool still = rigid_ && velocity().y == 0;
      const bool dynamic = rigid_ && rigid_->isDynamic();
      if ((still || isBoss) && (dynamic || isBoss)) Flip();
      return;
    }
    // A block bumped from below knocks out the walker on it. A kinematic enemy is spared unless
    // canBeKilledByBlock is set.
    if (tag == Tags::BlockTrigger && rigid_ && walkingOnGround &&
        (!rigid_->isKinematic() || canBeKilledByBlock)) {
      if (canMoveAroundTheObstacle) {
        // Only a block that is still there and under the enemy.
        engine::GameObject* block = o.parent();
        auto* state = block ? block->getComponentInParent<BumpedBlock>() : nullptr;
        if (!state || !state->bumpActive() || gameObject().position().y <= o.position().y) return;
      }
      DieFlipVertical();
    }
    return;
  }
  if (tag == Tags::Trap) DieFlipVertical();
}

void EnemyControllerBase::TriggerExit2D(engine::Collider2D& other) {
  // The test for 0 keeps the count from going negative. With two overlapping segments it goes 2,
  // 1, 0, and normal speed returns only at 0.
  if (other.gameObject().tag() != Tags::Water || waterContacts_ == 0) return;
  if (--waterContacts_ == 0) changeSlideVelocity(false);
}

void EnemyControllerBase::TriggerStay2D(engine::Collider2D& other) {
  // Called repeatedly while the overlap lasts, so a dying enemy has to be turned away here or one
  // contact would count many times.
  if (lifes <= 0 || dying_) return;
  engine::GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  if (isSliding && tag == Tags::Enemy && collidesWithOtherEnemies) {
    auto* e = o.getComponentInParent<EnemyControllerBase>();
    if (!e || e == this || e->lifes <= 0 || e->dying() || !e->collidesWithOtherEnemies) return;
    // Two shells destroy each other. A shell that hits an unkillable enemy dies itself; otherwise
    // the enemy dies and the shell slides on.
    if (e->isSliding) {
      e->DieFlipVertical();
      DieFlipVertical();
    } else if (!e->isKillable) {
      DieFlipVertical();
    } else {
      e->DieFlipVertical();
    }
    return;
  }
  if (tag == Tags::Bullet) {
    auto* bullet = o.getComponentInParent<HeroBullet>();
    if (!bullet || !bullet->flying()) return;
    if (!isProtected && isKillable && isKillableByBullet) {
      // DisableEnemy() awards nothing, so the points must be given before it. With firstBulletKill
      // off, each bullet costs one life instead of killing.
      if (DestroyImmediatelyAfterDie) {
        awardKill();
        DisableEnemy();
      } else if (!firstBulletKill) {
        DecreaseLife();
      } else if (flipAfterDieByBullet) {
        DieFlipVertical();
      } else {
        lifes = 0;
        Die();
      }
    }
    // Spent on this enemy whatever it did (a protected enemy just stops it).
    bullet->Disable();
  }
}

// ---- The hero's touch -------------------------------------------------------------------------

void EnemyControllerBase::hurtOnContact() {
  // This is the price the enemy pays for touching the hero, not the hero's damage, which
  // touchedByHero() reports through its result.
  if (!decreaseLifeWhenCollidedWithPlayer) return;
  if (DestroyImmediatelyAfterDie)
    DisableEnemy();
  else
    DecreaseLife();
}

// Settles the cases in order: dead, star, protected, landed on from above, then side contact. The
// star is tested before isProtected, so it works on a protected enemy too.
TouchOutcome EnemyControllerBase::touchedByHero(const HeroTouch& touch) {
  if (isDead() || dying_) return TouchOutcome::Nothing;
  if (touch.starProtected) {
    hurtOnContact();
    // hurtOnContact() may just have killed it, hence the second look at `dying_`. A boss loses one
    // life to the star where others are knocked out.
    if (isKillableWhenPlayerProtectedByStar && !dying_) {
      if (isBoss)
        DecreaseLife();
      else
        DieFlipVertical();
    }
    return TouchOutcome::Nothing;
  }
  if (isProtected) return TouchOutcome::Nothing;
  const engine::Vec2 c = centre();
  // True when the centres are closer than half of both widths: widths 1 and 2 give a limit of 1.5.
  // The distance includes height, and `falling` supplies the direction.
  const bool over = engine::Vec2::distance(touch.position, c) < touch.width / 2 + colliderWidth / 2;
  const bool kickLeft = touch.position.x >= c.x;  // the shell slides away from the hero
  if (touch.falling && over && !touch.onGround) {
    // A resting shell is kicked by a stomp, a sliding one is stopped and set to recover later.
    // Both come before the ordinary stomp, so neither costs the shell a life.
    if (canSlide && paused) {
      Slide(kickLeft);
      return TouchOutcome::Bounce;
    }
    if (canSlide && isSliding) {
      StopMovement(true, true);
      ResumeMovementInvoke();
      return TouchOutcome::Bounce;
    }
    if (isKillable && isKillableByStomp) {
      DecreaseLife();
      return TouchOutcome::Bounce;
    }
    // Spiky: landing on it hurts.
    if (touch.protectedNow) return TouchOutcome::Nothing;
    hurtOnContact();
    return TouchOutcome::Hurt;
  }
  // Walking into a resting shell kicks it and does not hurt the hero, so this has to precede the
  // hurt below.
  if (canSlide && paused) {
    if (auto* m = gm().MusicManager.get()) m->PlayEnemyStompSound();
    Slide(kickLeft);
    return TouchOutcome::Nothing;
  }
  if (touch.protectedNow) return TouchOutcome::Nothing;
  hurtOnContact();
  return TouchOutcome::Hurt;
}

}  // namespace teko
