// The hero on ladders and ropes: climbing, pausing, getting off, catching and letting go of a rope
// and the hero's place beside the rope it hangs on.
#include <algorithm>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "objects/RopeController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
constexpr float kLadderSnapStep = 0.5f;
constexpr float kRopeRecatchDelay = 0.5f;
constexpr float kArrowsHideDelay = 0.1f;
constexpr const char* kArrowButtons[] = {"ControlsUpButton", "ControlsDownButton"};
}  // namespace

// Starts or resumes a climb. Going up is refused to a hero who is off the ladder and already above
// ladderPositionY, while going down from there is allowed. It can be called again on the ladder to
// change direction or go on after pauseClimbing.
void PlayerController::setClimbingOnLadder(bool goUp) {
  float y = gameObject().position().y;
  if (goUp && !isOnLadder && y > ladderPositionY) return;
  if (!isTouchingLadder) return;
  if (playerHead) playerHead->setActive(false);
  ladderGoUp = goUp ? 1 : -1;
  // Only getting on moves the hero: x goes to the ladder's line and y half a unit towards
  // ladderPositionY. With ladderPositionY at 10, a hero at 8 starts from 8.5 and one at 12 from
  // 11.5.
  if (!isOnLadder) {
    engine::Vec3 p = gameObject().position();
    p.x = ladderPositionX;
    p.y += y < ladderPositionY ? kLadderSnapStep : -kLadderSnapStep;
    gameObject().setPosition(p);
  }
  isOnLadder = true;
  // A kinematic body is not pulled down by gravity, so the hero can stand still on the ladder.
  if (rigid) rigid->setIsKinematic(true);
  ladderMoveEnabled = true;
  // A climb paused a moment ago may still have its coroutine waiting between frames; with
  // ladderMoveEnabled true again it would carry on beside the new one.
  stopCoroutine(climbAnimationId_);
  climbAnimationId_ = startCoroutine(climbAnimation());
}

engine::Coroutine PlayerController::climbAnimation() {
  FrameSet& frames = climbFrames;
  int count = frames.empty() ? 0 : int(frames[0].array.size());
  // Without this exit an empty frame set would leave the loop below spinning with no wait in it.
  if (count == 0) co_return;
  while (ladderMoveEnabled && !isDead) {
    // The flags are tested again before each frame, so a pause or death halts the animation on the
    // current sprite instead of finishing the cycle.
    for (int i = 0; i < count && ladderMoveEnabled && !isDead; ++i) {
      setRendererSprite(climbFrames, i);
      co_await engine::waitSeconds(animationSpeedSlow);
    }
  }
}

// The hero stays on the ladder: isOnLadder and the kinematic body are left as they are, so
// setClimbingOnLadder can resume without another snap.
void PlayerController::pauseClimbing() {
  if (!isTouchingLadder) return;
  ladderMoveEnabled = false;
  setVelocity({0, 0});
}

// Gets off only once the hero is past the end. With ladderPositionY at 10 and a sprite 2 high,
// going up needs y above 10 and going down needs y below 8; exactly on the limit the hero stays
// on.
void PlayerController::leaveLadder(bool goUp) {
  if (!isTouchingLadder) return;
  float y = gameObject().position().y;
  if (goUp && !(y > ladderPositionY)) return;
  if (!goUp) {
    float spriteHeight = render ? render->worldBounds().h : 0.f;
    if (!(y < ladderPositionY - spriteHeight)) return;
  }
  leaveLadderImmediately();
}

void PlayerController::leaveLadderImmediately() {
  if (!isTouchingLadder) return;
  if (playerHead) playerHead->setActive(true);
  isTouchingLadder = false;
  if (rigid) rigid->setIsKinematic(false);
  ladderMoveEnabled = false;
  // Has to come before isOnLadder is cleared, since the idle sprite is meant only for a hero who
  // was really climbing.
  if (isOnLadder && !isDead && !isSwimming) setRendererSprite(idleFrames, 0);
  isOnLadder = false;
}

// Unlike leaveLadderImmediately, this works without a ladder touch, stops the animation coroutine
// at once and leaves the sprite alone.
void PlayerController::endClimbing() {
  // Kept before the flags are cleared, because the last step must know whether the body had been
  // made kinematic by a climb.
  const bool wasOnLadder = isOnLadder;
  stopCoroutine(climbAnimationId_);
  if (playerHead) playerHead->setActive(true);
  isTouchingLadder = false;
  ladderMoveEnabled = false;
  isOnLadder = false;
  // Dead, the body stays as the death left it; alive, it is back under physics.
  if (wasOnLadder && !isDead && rigid) rigid->setIsKinematic(false);
}

void PlayerController::ladderTriggerExit(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.compareTag(Tags::LadderTop)) {
    if (isOnLadder && ladderGoUp == 1) leaveLadder(true);
  } else if (o.compareTag(Tags::LadderBottom)) {
    if (isOnLadder && ladderGoUp == -1) leaveLadder(false);
  } else if (o.compareTag(Tags::Ladder)) {
    // Off the end of the ladder while on it: the climb ends here (every other way off needs the
    // touch this clears).
    if (isOnLadder) leaveLadderImmediately();
    isTouchingLadder = false;
    if (!hasOperation("hideLadderArrows"))
      defineOperation("hideLadderArrows", [this] {
        if (isTouchingLadder) return;
        for (const char* name : kArrowButtons)
          if (engine::GameObject* b = scene().find(name, true)) b->setActive(false);
      });
    // Leaving again restarts the delay. The operation checks the touch when it runs, so a ladder
    // touched within that 0.1 seconds keeps its arrows on screen.
    cancelInvoke("hideLadderArrows");
    invoke("hideLadderArrows", kArrowsHideDelay);
  }
}

void PlayerController::leaveRope() {
  // Off a rope the hero already hangs under its usual parent, so there is nothing to undo.
  if (gameObject().parent() == parent) return;
  if (auto* hinge = getComponent<engine::HingeJoint2D>()) hinge->setEnabled(false);
  gameObject().setParent(parent, true);
  // For half a second TriggerEnter2DRopeTrigger turns down the rope's pieces; otherwise the hero,
  // still overlapping them, could be caught again straight away.
  canCatchRope = false;
  if (!hasOperation("enableCatchRope"))
    defineOperation("enableCatchRope", [this] { canCatchRope = true; });
  invoke("enableCatchRope", kRopeRecatchDelay);
  if (rigid) rigid->setBodyType(engine::BodyType::Dynamic);
  if (ropeJointObject) ropeJointObject->setActive(false);
  isOnRope = false;
}

void PlayerController::TriggerEnter2DRopeTrigger(engine::Collider2D& other) {
  if (isDead || isEnteringBonus) return;
  engine::GameObject& piece = other.gameObject();
  if (!piece.compareTag(Tags::Rope)) return;
  engine::GameObject* holder = piece.parent();
  RopeController* rope = holder ? holder->getComponent<RopeController>() : nullptr;
  if (!canCatchRope && rope && rope->checkIfContainsPiece(&piece)) return;
  if (isOnRope || !ropeJointObject) return;
  auto* pieceBody = piece.getComponent<engine::Rigidbody2D>();
  isOnRope = true;
  if (rigid) rigid->setDrag(0);
  ropeJointObject->setPosition(piece.position());
  ropeJointObject->setActive(true);
  // The joint object starts with the speed of the piece it is placed on, so it moves along with a
  // swinging rope from the first step.
  if (auto* jointBody = ropeJointObject->getComponent<engine::Rigidbody2D>())
    jointBody->setVelocity(pieceBody ? pieceBody->velocity() : engine::Vec2{});
  if (auto* hinge = ropeJointObject->getComponent<engine::HingeJoint2D>()) {
    // Disabled while the connected body is swapped, so that the hinge comes on with the new piece
    // already set.
    hinge->setEnabled(false);
    hinge->setConnectedBody(pieceBody);
    hinge->setEnabled(true);
  }
  // The parent and isOnRope must be set before changePositionOnRope, which returns early off a
  // rope and writes a position local to the joint object.
  gameObject().setParent(ropeJointObject, true);
  if (rigid) rigid->setBodyType(engine::BodyType::Static);
  startCoroutine(settleOnRope());
  setVelocity({0, 0});
  changePositionOnRope();
  ropeLength = rope ? std::max(1, rope->getPiecePosition(&piece)) : 1;
}

engine::Coroutine PlayerController::settleOnRope() {
  co_await engine::endOfFrame();
  co_await engine::endOfFrame();
  // The hero may have let go during the two frames of waiting; leaveRope has then made the body
  // dynamic, and turning it kinematic here would leave it hanging in the air.
  if (!isOnRope) co_return;
  if (rigid) rigid->setBodyType(engine::BodyType::Kinematic);
}

// Puts the hero on the side of the rope away from where it faces, further out when big: with 2
// lives facing right x is -4.4, with 1 life facing left it is 3. The height is kept.
void PlayerController::changePositionOnRope() {
  if (!isOnRope) return;
  bool big = lifes >= 2;
  float x = walkRight ? (big ? -4.4f : -3.4f) : (big ? 4.4f : 3.f);
  engine::Vec3 p = gameObject().localPosition();
  gameObject().setLocalPosition({x, p.y, 0});
}

}  // namespace teko
