// Walking, running, jumping, slopes, ground contacts and the walk animation of the hero.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr float kSlopeRayLength = 2.f;
constexpr float kAheadRayOffset = 0.15f;
constexpr float kJumpHoldInterval = 0.01f;
constexpr float kRunOffLedgeHop = 3.8f;
constexpr float kWalkFrameShare = 0.666f;  // a walk frame changes after this share of its time
constexpr float kRisingSpeed = 0.2f;       // speed away from the thing touched of a rise
constexpr float kFeetRayLift = 0.3f;       // the ground rays start this far above the feet
constexpr float kLandingMargin = 0.05f;    // units of slack for a landing within the next step

bool isGround(const engine::GameObject& o) {
  const std::string& t = o.tag();
  return t == Tags::Physics || t == Tags::Bridge || t == Tags::PhysicsJointPlatform ||
         t == Tags::TrapGratings || isPlatformTag(t);
}

GameMusicManager* music() { return GameManager::instance().MusicManager.get(); }

std::optional<engine::RaycastHit2D> castDown(engine::Vec2 from) {
  return engine::Physics2D::raycast(from, {0, -1}, kSlopeRayLength,
                                    engine::layerBit(engine::layer::Default));
}

bool slanted(const std::optional<engine::RaycastHit2D>& hit) {
  return hit && hit->collider && hit->normal.x != 0;
}

// The surface normal of `other` under the hero's feet: tilted on a slope, straight up on flat
// ground and where the rays find nothing of it (a one-way platform being passed from below).
engine::Vec2 groundNormal(const PlayerController& p, const engine::Collider2D& other) {
  const engine::Vec2 feet = p.position2();
  const float half = p.coll ? p.coll->bounds().w / 2 : 0.f;
  for (float dx : {0.f, -half, half})
    if (auto hit = castDown({feet.x + dx, feet.y + kFeetRayLift}); hit && hit->collider == &other)
      return hit->normal;
  return {0, 1};
}

// Still rising in a jump while the feet touch `other`: they are passing it on the way up (up
// through a one-way surface, or past a ledge's top) and stand on nothing yet. Counting that as
// ground would reset the jumps in mid-air (no double jump left) and puff dust there; the stay
// counts it once the rise is over. Rising means moving away from the surface: a landing on an
// up-slope carries the hero up along it, and that is standing on it.
bool risingPast(const PlayerController& p, engine::Collider2D& other) {
  // Climbing and swimming rise without a jump and keep the count of the last one.
  if (p.jumpCount == 0 || p.isOnLadder || p.isOnRope || p.isSwimming) return false;
  engine::Vec2 v = p.velocity();
  if (engine::Rigidbody2D* body = other.attachedRigidbody()) v = v - body->velocity();
  return engine::Vec2::dot(v, groundNormal(p, other)) > kRisingSpeed;
}
}  // namespace

// ---- Walking and running ------------------------------------------------------------------

void PlayerController::StartWalk(bool GoLeft) {
  if (isOnLadder) {
    walkActivated = true;
    walkRight = !GoLeft;
    Flip(GoLeft);
    return;
  }
  if (isEnteringBonus || isDead || growingUp) return;
  bool fresh = !walkActivated;
  if (!fresh) {
    float vx = velocity().x;
    // A reversal is a change of the held direction. The body's speed alone cannot tell it
    // while a wall stops the hero (vx is then 0 in both directions).
    bool reversal = (walkRight == GoLeft) || (vx < 0 && !GoLeft) || (vx > 0 && GoLeft);
    if (!reversal) return;
  }
  if (rigid) rigid->setConstraints(false, false, true);
  walkActivated = true;
  if (fresh) CancelWalkAnimation();
  walkRight = !GoLeft;
  changePositionOnRope();
  Flip(GoLeft);
  if (fresh && feetContact > 0) WalkAnimation();
}

void PlayerController::CancelWalk() {
  if (isOnLadder) {
    pauseClimbing();
    walkActivated = false;
    return;
  }
  if (levelFinished) return;
  walkActivated = false;
  CancelWalkAnimation();
  if (!isDead) {
    engine::Vec2 v = velocity();
    setVelocity({0, isOnSlope ? 0.f : v.y});
  }
  if (feetContact > 0 && !growingUp && !isEnteringBonus && !isSwimming)
    setRendererSprite(idleFrames, 0);
}

void PlayerController::RunFast() {
  if (!enableFastRun || isSwimming || growingUp || isOnRope) return;
  animationSpeed = animationSpeedFast;
  moveVelocity = moveVelocityFast;
  engine::Vec2 v = velocity();
  if (v.x != 0) setVelocity({engine::sign(v.x) * moveVelocityFast, v.y});
}

void PlayerController::CancelRunFast() {
  if (!enableFastRun || growingUp) return;
  animationSpeed = animationSpeedSlow;
  if (isSwimming || isOnRope) return;
  moveVelocity = moveVelocitySlow;
  engine::Vec2 v = velocity();
  if (!isDead && v.x != 0) setVelocity({engine::sign(v.x) * moveVelocitySlow, v.y});
}

void PlayerController::ChangeVelocity() {
  engine::Vec2 v = velocity();
  if (v.x != 0) setVelocity({engine::sign(v.x) * moveVelocity, v.y});
}

// ---- Jumping ------------------------------------------------------------------------------

void PlayerController::Jump() {
  JumpButtonClicked = true;
  jumpButtonClickTimeStart = float(engine::time().time);
  if (isEnteringBonus || isDead || growingUp) return;
  bool wasOnRope = isOnRope;
  leaveRope();
  if (rigid) rigid->setConstraints(false, false, true);

  if (isSwimming) {
    if (GameMusicManager* m = music()) m->PlayJumpWaterSound();
    engine::Vec2 v = velocity();
    setVelocity({v.x, jumpDistanceSwim});
    SetJumpFrame();
    setRendererSprite(swimFrames, 0);
    return;
  }
  if ((wasOnRope || feetContact > 0 || (jumpCount == 1 && canDoubleJump)) && !isOnLadder) {
    spawnWalkSmoke();
    if (wasOnRope || feetContact > 0) {
      jumpCount = 1;
      canDoubleJump = true;
      increaseJumpDistance = increaseJumpFirst;
    } else {
      jumpCount = 2;
      increaseJumpDistance = increaseJumpDouble;
    }
    takeOff();
  } else if (isOnLadder && !collidedWithLadderPhysicsTerrain) {
    leaveLadderImmediately();
    takeOff();
  }
}

void PlayerController::takeOff() {
  if (GameMusicManager* m = music()) m->PlayJumpNormalSound();
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = gameObject().position().y;
  engine::Vec2 v = velocity();
  setVelocity({walkActivated ? v.x : 0.f, jumpDistance});
  canIncreaseJump = true;
  // One hold check at a time: a new take-off restarts it.
  cancelInvoke("jumpHoldCheck");
  invokeRepeating("jumpHoldCheck", kJumpHoldInterval, kJumpHoldInterval);
}

void PlayerController::jumpHoldCheck() {
  if (!canIncreaseJump) {
    cancelInvoke("jumpHoldCheck");
    return;
  }
  engine::Vec2 v = velocity();
  if (!isSwimming && gameObject().position().y - jumpStart < increaseJumpDistance && v.y > 0.2f)
    setVelocity({walkActivated ? v.x : 0.f, jumpDistance});
}

void PlayerController::cancelCanIncreaseJump() {
  JumpButtonClicked = false;
  if (float(engine::time().time) - jumpButtonClickTimeStart > doubleJumpTime) canDoubleJump = false;
  canIncreaseJump = false;
}

void PlayerController::JumpEnemy() {
  if (growingUp) return;
  if (GameMusicManager* m = music()) m->PlayEnemyStompSound();
  canIncreaseJump = false;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = gameObject().position().y;
  setVelocity({velocity().x, jumpDistance});
}

// ---- Slopes and walking speed -------------------------------------------------------------

void PlayerController::NormalizeSlope() {
  if (!rigid) return;
  float s = 0;
  float spriteDrop = 0;
  auto notOnSlope = [&] {
    rigid->setGravityScale(isSwimming ? kSwimGravityScale : 1.f);
    isOnSlope = false;
    s = 0;
  };
  if (!isDead && feetContact >= 1 && (!isShowingFirstJumpSprite() || checkIfSpriteIsSwimming())) {
    engine::Vec2 p = position2();
    float w = coll ? coll->bounds().w : 0.f;
    auto left = castDown({p.x - w / 2, p.y});
    auto right = castDown({p.x + w / 2, p.y});
    if (!slanted(left) && !slanted(right)) {
      notOnSlope();
    } else {
      const engine::RaycastHit2D& h = slanted(left) ? *left : *right;
      slopeDirection = h.normal.x < 0 ? 1 : -1;
      engine::Vec2 ahead = walkRight
                               ? engine::Vec2{p.x + w / 2 + kAheadRayOffset, p.y + kAheadRayOffset}
                               : engine::Vec2{p.x - w / 2 - kAheadRayOffset, p.y + kAheadRayOffset};
      auto third = castDown(ahead);
      s = third && third->collider ? std::abs(third->normal.x) : 0.f;
      slopeContact =
          (third && third->collider && std::abs(third->normal.x) < std::abs(h.normal.x)) ? 2 : 1;
      isOnSlope = true;
      rigid->setGravityScale(0);
      rigid->setConstraints(!walkActivated, false, true);
      // The body stands on its uphill corner; the feet drawn at its middle would float over the
      // slope by the ground's gap there.
      if (auto under = castDown({p.x, p.y + kFeetRayLift}); under && under->collider)
        spriteDrop = std::clamp(under->distance - kFeetRayLift, 0.f, w / 2);
    }
  } else {
    notOnSlope();
  }
  placeSpriteOnGround(spriteDrop);

  if (isDead || !walkActivated || !rigid->isDynamic() || isOnLadder) return;
  engine::Vec2 cur = velocity();
  float vx = walkRight ? moveVelocity : -moveVelocity;
  float vy = cur.y;
  bool plainSprite = !checkIfSpriteIsSwimming() && !isShowingFirstJumpSprite();
  if (isOnSlope && feetContact >= 1) {
    bool goingDown = (slopeDirection == 1 && cur.x < 0) || (slopeDirection == -1 && cur.x > 0);
    if (goingDown && plainSprite) vy = -moveVelocity;
    if (slopeContact > 1 && cur.y > 0 && plainSprite) vy = s * 0.5f * moveVelocity;
  }
  if (s == 0 && vy > 0 && isOnSlope && plainSprite) vy = 0;
  setVelocity({vx, vy});
}

void PlayerController::placeSpriteOnGround(float drop) {
  if (!spriteObject) return;
  const float scaleY = gameObject().lossyScale().y;
  const float y = scaleY != 0 ? -drop / scaleY : 0.f;
  engine::Vec3 at = spriteObject->localPosition();
  if (at.y != y) spriteObject->setLocalPosition({at.x, y, at.z});
}

void PlayerController::softenSlopeLanding() {
  if (isDead || !walkActivated || feetContact != 0 || isSwimming || isOnLadder || isOnRope ||
      !isDynamic())
    return;
  const engine::Vec2 v = velocity();
  const float dir = walkRight ? 1.f : -1.f;
  if (v.y >= 0 || v.x * dir <= 0) return;
  const engine::Vec2 feet = position2();
  const float half = coll ? coll->bounds().w / 2 : 0.f;
  const float step = physicsStepLength();
  for (float dx : {dir * half, 0.f}) {
    auto hit = castDown({feet.x + dx, feet.y + kFeetRayLift});
    if (!slanted(hit) || hit->normal.y <= 0 || hit->normal.x * dir >= 0) continue;  // not uphill
    const float rise = std::abs(hit->normal.x / hit->normal.y);  // height per unit across
    const float gap = hit->distance - kFeetRayLift;
    // Within this step's reach: the fall plus the slope rising towards the hero.
    if (gap > (-v.y + std::abs(v.x) * rise) * step + kLandingMargin) continue;
    // The contact keeps only the part of the speed along the slope; falling faster than the
    // slope rises under the walk leaves that part pointing back down.
    if (-v.y > std::abs(v.x) / rise) setVelocity({v.x, 0});
    return;
  }
}

// ---- Ground contacts ----------------------------------------------------------------------

void PlayerController::TriggerEnter2DPlayerFeet(engine::Collider2D& other) {
  if (isEnteringBonus || levelFinished || isDead) return;
  const engine::GameObject& o = other.gameObject();
  if (!isGround(o) || risingPast(*this, other)) return;
  if (o.compareTag(Tags::PhysicsJointPlatform)) isOnJointPlatform = true;
  IncreaseFeetContact();
  if (feetContact == 1) {
    spawnWalkSmoke();
    if (!walkActivated) {
      setVelocity({0, velocity().y});
      if (!isKinematic() && !isDead && !isSwimming) setRendererSprite(idleFrames, 0);
    } else if (!isOnLadder) {
      CancelWalkAnimation();
      WalkAnimation();
      // Landing on a slope while walking goes on along it at walking speed: the contact alone
      // would turn a fall into a push back down an up-slope for a few steps.
      const engine::Vec2 n = groundNormal(*this, other);
      if (n.x != 0 && n.y > 0 && isDynamic()) {
        const float vx = walkRight ? moveVelocity : -moveVelocity;
        setVelocity({vx, -vx * n.x / n.y});
      }
    }
  }
  if (isSwimming) {
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::TriggerStay2DPlayerFeet(engine::Collider2D& other) {
  if (isEnteringBonus || isDead || feetContact != 0) return;
  if (isGround(other.gameObject()) && !risingPast(*this, other)) IncreaseFeetContact();
}

void PlayerController::TriggerExit2DPlayerFeet(engine::Collider2D& other) {
  if (isEnteringBonus || levelFinished || isDead) return;
  const engine::GameObject& o = other.gameObject();
  if (!isGround(o)) return;
  if (o.compareTag(Tags::PhysicsJointPlatform)) isOnJointPlatform = false;
  DecreaseFeetContact();
  if (isSwimming) {
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::IncreaseFeetContact() {
  if (feetContact == 0) jumpCount = 0;
  feetContact += 1;
  if (isOnLadder && !collidedWithLadderPhysicsTerrain) leaveLadder(false);
}

void PlayerController::DecreaseFeetContact() {
  if (feetContact > 0) feetContact -= 1;
  if (feetContact != 0 || isOnSlope) return;
  CancelWalkAnimation();
  if (!isKinematic()) SetJumpFrame();
  engine::Vec2 v = velocity();
  if (moveVelocity == moveVelocityFast && v.y <= 0) setVelocity({v.x, kRunOffLedgeHop});
}

// ---- Walk animation -----------------------------------------------------------------------

void PlayerController::WalkAnimation() {
  bool walking = !isDead && walkActivated && feetContact > 0 && !isSwimming;
  bool finishWalk = levelFinished && !isInvoking("WalkAnimation");
  if (!walking && !finishWalk) return;
  float now = float(engine::time().time);
  if (now - lastWalkAnimationTime >= animationSpeed * kWalkFrameShare) {
    const engine::Sprite* first = frameSprite(walkFrames, 0);
    int count = 0;
    if (first && !walkFrames.empty())
      count = int(
          walkFrames[size_t(std::clamp(playerColor, 0, int(walkFrames.size()) - 1))].array.size());
    if (count >= 2) {
      currentFrame = (currentFrame + 1) % (count - 1);
      setRendererSprite(walkFrames, currentFrame);
    }
  }
  cancelInvoke("WalkAnimation");
  invoke("WalkAnimation", animationSpeed);
  lastWalkAnimationTime = now;
}

void PlayerController::CancelWalkAnimation() { cancelInvoke("WalkAnimation"); }

void PlayerController::ResumeWalkAnimation() {
  if (walkActivated) {
    WalkAnimation();
  } else {
    setVelocity({0, velocity().y});
  }
}

void PlayerController::spawnWalkSmoke() {
  if (walkSmokeTemplate.empty() || !engine().hasTemplate(walkSmokeTemplate)) return;
  scene().instantiate(walkSmokeTemplate, gameObject().position());
}

}  // namespace teko
