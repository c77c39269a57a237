// EnemyControllerBase: walking and turning (walls, ledges, traps, slopes), stopping and resuming,
// and the kicked shell's slide.
#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
using engine::Vec2;

// The enemies atlas draws every enemy facing right; the renderer mirrors it when it walks left.
constexpr bool kArtFacesRight = true;
constexpr float kStoppedSpeed = 1e-5f;
constexpr float kLedgeRayLength = 1.f;
// Rays start this far inside the box: a ray that starts inside the ground it should find (the
// box sinks into it by the physics' skin) would miss it.
constexpr float kRayLift = 0.1f;
constexpr float kSlopeRayHeights = 2.5f;
constexpr float kAheadOffset = 0.1f;
constexpr float kFlatRotation = 0.2f;  // degrees from upright that count as upright
constexpr float kStillVy = 0.1f;

engine::LayerMask groundLayers() {
  return engine::layerBit(engine::layer::Default) | engine::layerBit(engine::layer::Default2);
}
engine::LayerMask slopeLayers() { return engine::layerBit(engine::layer::Default); }

bool slanted(const std::optional<engine::RaycastHit2D>& hit) {
  return hit && hit->collider && hit->normal.x != 0;
}
}  // namespace

bool EnemyControllerBase::walks() const { return rigid_ && rigid_->walksNow(); }

engine::Vec2 EnemyControllerBase::velocity() const {
  return rigid_ ? rigid_->velocity() : engine::Vec2{};
}

void EnemyControllerBase::setVelocity(engine::Vec2 v) {
  if (rigid_ && !rigid_->isStatic()) rigid_->setVelocity(v);
}

bool EnemyControllerBase::bodyIs(engine::BodyType type) const {
  return rigid_ && rigid_->bodyType() == type;
}

void EnemyControllerBase::applyFacing() {
  if (render_) render_->flipX = mirrored_ != kArtFacesRight;
}

void EnemyControllerBase::setFlipped(bool mirrored) {
  mirrored_ = mirrored;
  applyFacing();
}

engine::Vec2 EnemyControllerBase::GetVelocity(bool flip) const {
  const float speed = isSliding ? slideVelocity : movementVelocity;
  float s = mirrored_ ? speed : -speed;
  if (flip) s = -s;
  return {s, 0};
}

void EnemyControllerBase::Flip() {
  setFlipped(!mirrored_);
  const float speed = isSliding ? slideVelocity : movementVelocity;
  setVelocity({mirrored_ ? speed : -speed, velocity().y});
}

void EnemyControllerBase::Flip(bool GoLeft) { setFlipped(!GoLeft); }

// ---- Walking ----------------------------------------------------------------------------------

void EnemyControllerBase::StartWalk() {
  if (!isWalkable) return;
  Vec2 v = GetVelocity(false);
  if (rigid_ && !rigid_->isStatic()) rigid_->setVelocity(v);
  if (v.x != 0) paused = false;
  if (engine::GameObject* hero = GameManager::instance().player.get())
    if (flipToPlayer && !canMoveAroundTheObstacle &&
        gameObject().position().x < hero->position().x && !mirrored_)
      Flip();
  WalkAnimation();
}

void EnemyControllerBase::BeginWalk() {
  started = true;
  cancelInvoke();
  StartWalk();
}

void EnemyControllerBase::beginWalkStartInvoke() { invoke("BeginWalk", movemeneDelay); }

void EnemyControllerBase::StopMovement(bool setBodyKinematic, bool setGravityToZero) {
  if (!pauseMovementWhenShot) scene().tweens().stop(gameObject());
  isSliding = false;
  paused = true;
  if (rigid_) {
    if (setGravityToZero) rigid_->setGravityScale(0);
    rigid_->setVelocity({0, 0});
    if (setBodyKinematic) rigid_->setBodyType(engine::BodyType::Kinematic);
  }
  cancelInvoke("WalkAnimation");
}

void EnemyControllerBase::ResumeMovementInvoke() { invoke("ResumeMovement", increaseLifeTime); }

void EnemyControllerBase::ResumeMovement() {
  if (dying_) return;
  paused = false;
  lifes += 1;
  ResetRigid();
  StartWalk();
}

void EnemyControllerBase::resumeMovementWithoutLifeIncrease() {
  if (dying_) return;
  paused = false;
  if (rigid_) {
    if (!isKinematic) rigid_->setBodyType(engine::BodyType::Dynamic);
    rigid_->setGravityScale(1);
  }
  cancelInvoke();
  StartWalk();
}

void EnemyControllerBase::ResetRigid() {
  if (rigid_) {
    rigid_->setBodyType(engine::BodyType::Dynamic);
    rigid_->setGravityScale(1);
  }
  if (box_) box_->setIsTrigger(false);
}

void EnemyControllerBase::Slide(bool left) {
  paused = false;
  cancelInvoke();
  ResetRigid();
  isSliding = true;
  if (inWater()) slideVelocity = slideVelocityWater;
  setFlipped(!left);
  setVelocity({left ? -slideVelocity : slideVelocity, 0});
}

void EnemyControllerBase::changeSlideVelocity(bool slow) {
  if (!isSliding) return;
  slideVelocity = slow ? slideVelocityWater : slideVelocityNormal;
  if (movementVelocity < 0) slideVelocity = -slideVelocity;
  setVelocity({mirrored_ ? slideVelocity : -slideVelocity, velocity().y});
}

// ---- The physics step -------------------------------------------------------------------------

void EnemyControllerBase::physicsStep() {
  if ((walkingOnGround || isBoss) && lifes > 0 && !paused && isWalkable && rigid_) {
    const Vec2 v = velocity();
    const float len = v.length();
    const float nx = len <= kStoppedSpeed ? 0.f : v.x / len;
    if (nx == 0 && movementVelocity != 0) {
      // Stopped by something (a wall, a block, a body): turn back.
      Flip();
      if (isSliding && isCloseToPlayer())
        if (auto* m = GameManager::instance().MusicManager.get()) m->PlaySlidingEnemyBounceSound();
    }
  }
  if (!walkingOnGround) return;
  const Vec2 c = centre();  // neither check moves the body
  NormalizeSlope(c);
  if (walkingOnGround && !canFallDownFromGround && !paused && lifes > 0 && isWalkable && !isOnSlope)
    checkIfShouldChangeDirection(c);
}

// Trap tiles are triggers, which rays pass: this ray looks at triggers too and turns at the
// first trap or at no ground; other triggers (ladders, hidden places) it looks through.
void EnemyControllerBase::checkIfShouldChangeDirection(Vec2 c) {
  if (isKinematic || lifes <= 0 || isSliding) return;
  if (walks() && !rigid_->terrainTriggersAround()) {
    // No trap trigger can be in the way: the walking motion knows the ground ahead (which may be a
    // trap itself).
    const auto ground = rigid_->floorUnder(mirrored_);
    if (!ground || ground->depth > kLedgeRayLength ||
        (ground->collider && ground->collider->gameObject().tag() == Tags::Trap))
      Flip();
    return;
  }
  const Vec2 from{mirrored_ ? c.x + colliderWidth * 0.5f : c.x - colliderWidth * 0.5f,
                  c.y - colliderHeight * 0.5f + kRayLift};
  bool& hitTriggers = engine::Physics2D::settings().queriesHitTriggers;
  const bool before = hitTriggers;
  hitTriggers = true;
  const auto hits =
      engine::Physics2D::raycastAll(from, {0, -1}, kLedgeRayLength + kRayLift, groundLayers());
  hitTriggers = before;
  for (const engine::RaycastHit2D& hit : hits) {
    if (!hit.collider) continue;
    if (hit.collider->gameObject().tag() == Tags::Trap) break;  // turn in front of it
    if (!hit.collider->isTrigger()) return;                     // ground: walk on
  }
  Flip();
}

void EnemyControllerBase::NormalizeSlope(Vec2 c) {
  if (movementVelocity == 0 || !rigid_) return;
  const engine::Vec3 scale = gameObject().localScale();
  float n = 0;
  if (lifes >= 1 && isWalkable) {
    const float half = colliderWidth * 0.5f;
    const float length = colliderHeight * kSlopeRayHeights;
    // The ground under each end of the box: the walking motion knows it; otherwise a ray down
    // from each end (the right one matters only when the left one found no slope).
    std::optional<Vec2> slope;
    if (walks()) {
      for (bool rightEnd : {false, true})
        if (auto f = rigid_->floorUnder(rightEnd); !slope && f && f->normal.x != 0)
          slope = f->normal;
    } else {
      auto left = engine::Physics2D::raycast({c.x - half, c.y}, {0, -1}, length, slopeLayers());
      if (slanted(left)) {
        slope = left->normal;
      } else if (auto right =
                     engine::Physics2D::raycast({c.x + half, c.y}, {0, -1}, length, slopeLayers());
                 slanted(right)) {
        slope = right->normal;
      }
    }
    if (!slope) {
      isOnSlope = false;
    } else {
      const Vec2 normal = *slope;
      slopeDirection = normal.x < 0 ? 1 : -1;
      const bool ahead = velocity().x > 0;
      const Vec2 probe{ahead ? c.x + half + kAheadOffset : c.x - half - kAheadOffset,
                       c.y + kAheadOffset};
      std::optional<Vec2> probed;
      if (walks()) {
        if (auto f = rigid_->floorBelow(probe, length)) probed = f->normal;
      } else if (auto p = engine::Physics2D::raycast(probe, {0, -1}, length, slopeLayers());
                 p && p->collider) {
        probed = p->normal;
      }
      n = probed ? std::abs(probed->x) : 0.f;
      slopeContact = probed && n < std::abs(normal.x) ? 2 : 1;
      isOnSlope = true;
      if (canSlide && paused) {
        rigid_->setFreezeRotation(true);
      } else if (enableBodyRotationOnSlope) {
        if (isSliding) {
          gameObject().setRotation(0);
          rigid_->setFreezeRotation(true);
        } else {
          rigid_->setFreezeRotation(false);
        }
      } else {
        Flip();
      }
    }
  } else {
    isOnSlope = false;
  }

  if (lifes < 1 || !rigid_->isDynamic()) return;
  const float s = isSliding ? slideVelocity : movementVelocity;
  float vx = mirrored_ ? s : -s;
  float vy = velocity().y;
  if (isOnSlope) {
    const bool downhill = (vx < 0 && slopeDirection == 1) || (vx > 0 && slopeDirection == -1);
    if (downhill) vy = -s;
    if (slopeContact >= 2 && velocity().y > 0) vy = n * 0.5f * s;
    // A wall at head height ahead turns it (a walking body is stopped by walls and turns then).
    const float reach = colliderWidth * 0.5f * scale.x;
    const Vec2 from{mirrored_ ? c.x + reach : c.x - reach, c.y + colliderHeight * 0.5f * scale.y};
    std::optional<engine::RaycastHit2D> wall;
    if (!walks())
      wall = engine::Physics2D::raycast(from, {mirrored_ ? 1.f : -1.f, 0}, colliderWidth / 3,
                                        slopeLayers());
    if (wall && wall->collider && std::abs(wall->normal.x) == 1) {
      Flip();
      vx = -vx;
      vy = -vy;
    }
  }
  if (vy > s) {
    Flip();
    vy = -vy;
  }
  if (!walks()) {  // a walking body never turns
    const float z = gameObject().rotation();
    const float upright = std::fmod(std::fmod(z, 360.f) + 360.f, 360.f);
    if (std::abs(vy) < kStillVy && (upright < kFlatRotation || upright > 360.f - kFlatRotation))
      rigid_->setFreezeRotation(true);
  }
  if (vx > 0 && !mirrored_) vx = -vx;
  rigid_->setVelocity({vx, vy});
}

}  // namespace teko
