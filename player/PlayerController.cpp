// The hero's start-up, frame sets, facing, size and the frame and physics steps.
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "core/CameraFollowPlayer.h"
#include "core/GameManager.h"
#include "core/GameMenus.h"
#include "core/GameMusicManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "core/Tags.h"
#include "objects/RopeObjectTest.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/DPadTouchController.h"
#include "player/OnScreenControls.h"
#include "player/PlayerShield.h"
#include "services/Adverts.h"

namespace teko {

namespace {
// The push a walk direction gives the rope the hero hangs on (less for lower segments).
constexpr float kRopeSwingForce = 20.f;
// Ground this close under a foot is a crest being walked over (the feet lose touch for a step
// or two on the way down a slope), not a fall: the walk goes on without a flash of the jump frame.
constexpr float kCrestGap = 0.6f;

// Casts a ray down from each side of the body at the height of the feet, and one hit is enough, so
// a hero half over an edge still counts as near the ground. Only the default layer is tested. With
// a width of 0 both rays start in the middle.
bool groundJustBelow(engine::Vec2 feet, float width) {
  for (float dx : {-width / 2, width / 2})
    if (engine::Physics2D::raycast({feet.x + dx, feet.y}, {0, -1}, kCrestGap,
                                   engine::layerBit(engine::layer::Default)))
      return true;
  return false;
}
}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::awake() {
  // Registered by name so that timers can call them, as the contact code does with its own
  // operations.
  defineOperation("WalkAnimation", [this] { WalkAnimation(); });
  defineOperation("jumpHoldCheck", [this] { jumpHoldCheck(); });
}

void PlayerController::start() {
  engine::Scene& sc = scene();
  GameManager& gm = GameManager::instance();

  // 1. The rope joint, kept inactive until a rope is caught.
  if (!ropeJointObjectTemplate.empty() && engine().hasTemplate(ropeJointObjectTemplate)) {
    ropeJointObject = sc.instantiate(ropeJointObjectTemplate, {0, 0, 0});
    if (ropeJointObject) ropeJointObject->setActive(false);
  }
  // 2. Bullets.
  gm.setBulletsCount(prefs::bulletsCount().get());
  GameMenus* menus = gm.gameMenusController.get();
  if (menus) menus->updateBulletsCountText();
  // 3.
  if (swimWear) swimWear->setActive(false);
  if (StaticStrings::isPlayerImmortal) isPlayerImmortal = true;
  // 4.
  if (!adverts().isInterstitialReady()) adverts().preloadInterstitial();
  // 5. The camera follows the hero (its follower may not have started yet: look it up).
  CameraFollowPlayer* follow = gm.cameraFollowPlayer.get();
  if (!follow) follow = sc.findComponent<CameraFollowPlayer>();
  if (follow) {
    follow->followedObject = &gameObject();
    // The follower gets the flag's address, so setting pauseCameraFollow, as Squat does, takes
    // effect without a further call.
    follow->setPauseFlag(this, &pauseCameraFollow);
    follow->enableCameraFollow(true);
  }
  // 6.
  if (feetCollider) initFeetColliderSizeY = feetCollider->size().y;
  currentFrameArray = &idleFrames;
  time = gm.timeForLevel;
  if (engine::Camera* cam = engine::Camera::main()) backgroundObject = &cam->gameObject();
  if (playerTrigger) playerTriggerCollider = playerTrigger->getComponent<engine::BoxCollider2D>();
  // 7.
  gm.player = &gameObject();
  gm.playerController = this;
  if (!sc.findComponent<DPadTouchController>(true) &&
      engine().hasTemplate(kOnScreenControlsTemplate))
    sc.instantiate(kOnScreenControlsTemplate);
  // 8.
  if (spriteObject) render = spriteObject->getComponent<engine::SpriteRenderer>();
  // Remembered because the pipe code draws the hero behind the pipe for a while and afterwards
  // returns to this value.
  if (render) sortingOrder = render->sortingOrder;
  // 9.
  gm.setCoins(prefs::coins().get());
  if (menus) menus->UpdateCoinsText(gm.coins(), true);
  // 10.
  parent = gameObject().parent();
  // Needs initFeetColliderSizeY from step 6, since the height of the feet collider is worked out
  // from it.
  applySmallScale();
  // 11. The shield visual: an instance of its own that follows the hero, hidden.
  if (!playerShieldTemplate.empty() && engine().hasTemplate(playerShieldTemplate)) {
    playerShield = sc.instantiate(playerShieldTemplate, gameObject().position());
    if (playerShield) {
      if (auto* shield = playerShield->getComponent<PlayerShield>())
        shield->followedObject = &gameObject();
      playerShield->setActive(false);
    }
  }
  // 12.
  if (spriteObject) spriteObject->setLocalScale(smallSpriteScale);
  // 13. A level always starts from its beginning.
  gm.checkpointReached = false;
  // 14. A potion kept for this level.
  if (prefs::potionCount().get() == 1) {
    // Used up at once, so that the next level does not start with the same potion.
    prefs::potionCount().set(0);
    lifes = 2;
    gameObject().setLocalScale(bigScale);
    if (spriteObject) spriteObject->setLocalScale(bigSpriteScale);
    // Needs lifes at 2, as it does nothing below that. It also gives the feet collider its full
    // size again, which setting the scale alone would not do.
    setStateDependingOfLifes();
  }
  // 15.
  rigid = getComponent<engine::Rigidbody2D>();
  coll = getComponent<engine::BoxCollider2D>();
  moveVelocity = moveVelocitySlow;
  animationSpeed = animationSpeedSlow;
  // 16. The left-bound blocker.
  if (!cameraColliderTemplate.empty() && engine().hasTemplate(cameraColliderTemplate)) {
    // Stands at the left bound; fixedUpdate moves it along when the bound advances.
    cameraCollider = sc.instantiate(cameraColliderTemplate, {gm.mapBoundsMin, 0, 0});
  }
  // 18. Frame sets by hero, then the chosen hero.
  idleFramesArray = {idleFrames_1, idleFrames_2, idleFrames_3, idleFrames_4};
  jumpFramesArray = {jumpFrames_1, jumpFrames_2, jumpFrames_3, jumpFrames_4};
  squatFramesArray = {squatFrames_1, squatFrames_2, squatFrames_3, squatFrames_4};
  shotFramesArray = {shotFrames_1, shotFrames_2, shotFrames_3, shotFrames_4};
  dieFramesArray = {dieFrames_1, dieFrames_2, dieFrames_3, dieFrames_4};
  walkFramesArray = {walkFrames_1, walkFrames_2, walkFrames_3, walkFrames_4};
  swimFramesArray = {swimFrames_1, swimFrames_2, swimFrames_3, swimFrames_4};
  climbFramesArray = {climbFrames_1, climbFrames_2, climbFrames_3, climbFrames_4};
  // Must come after the arrays are filled and after render is set: it checks the index against
  // their size, copies the chosen sets and shows the first idle frame.
  setPlayerIndex(prefs::characterUsedIndex().get());

  GameMusicManager* music = gm.MusicManager.get();
  // The manager's link may not be set yet, so the scene is searched, as for the camera above.
  if (!music) music = sc.findComponent<GameMusicManager>();
  if (music)
    music->setHero(
        *this, [this] { return isDead || levelFinished; }, [this] { DisableProtectedByStar(); });
}

// ---- Frame sets ---------------------------------------------------------------------------

void PlayerController::setPlayerIndex(int index) {
  if (index < 0 || index >= int(idleFramesArray.size())) {
    engine::log::warn("hero: no hero ", index, ", showing hero 0");
    index = 0;
  }
  // Needed even after the correction to 0: with no sets at all, index 0 would read past the end.
  if (idleFramesArray.empty()) return;
  idleFrames = idleFramesArray[size_t(index)];
  jumpFrames = jumpFramesArray[size_t(index)];
  squatFrames = squatFramesArray[size_t(index)];
  shotFrames = shotFramesArray[size_t(index)];
  dieFrames = dieFramesArray[size_t(index)];
  walkFrames = walkFramesArray[size_t(index)];
  swimFrames = swimFramesArray[size_t(index)];
  climbFrames = climbFramesArray[size_t(index)];
  setRendererSprite(idleFrames, 0);
}

// The colour is brought into range, but the frame is not. In a set of three colours, colour 5
// becomes the last one, 2, while frame 4 of four frames gives null, which lets a caller notice the
// end of an animation.
const engine::Sprite* PlayerController::frameSprite(const FrameSet& set, int index) const {
  if (set.empty()) return nullptr;
  const ArraySprite2D& colour = set[size_t(std::clamp(playerColor, 0, int(set.size()) - 1))];
  if (index < 0 || index >= int(colour.array.size())) return nullptr;
  return colour.array[size_t(index)];
}

void PlayerController::setRendererSprite(FrameSet& set, int index) {
  // Stores the address of the set, so callers must pass one that lives as long as the hero, such
  // as its members. Set and index are noted even when there is no sprite to show; the old picture
  // then stays.
  currentFrameArray = &set;
  currentFrameIndex = index;
  if (!render) return;
  if (const engine::Sprite* s = frameSprite(set, index)) render->setSprite(s);
}

// Judges by the picture on show and not by isSwimming, so it can still be true just after the hero
// has left the water.
bool PlayerController::checkIfSpriteIsSwimming() const {
  if (!render || !render->sprite() || swimFrames.empty()) return false;
  const ArraySprite2D& colour =
      swimFrames[size_t(std::clamp(playerColor, 0, int(swimFrames.size()) - 1))];
  return std::find(colour.array.begin(), colour.array.end(), render->sprite()) !=
         colour.array.end();
}

bool PlayerController::isShowingFirstJumpSprite() const {
  const engine::Sprite* first = frameSprite(jumpFrames, 0);
  return render && first && render->sprite() == first;
}

void PlayerController::SetIdleFrame() {
  if (isDead || isSwimming) return;
  setRendererSprite(idleFrames, 0);
}

void PlayerController::SetJumpFrame() {
  if (isDead) return;
  if (isSwimming) {
    // A new stroke starts only when the last one has finished; otherwise several coroutines would
    // change the sprite at once.
    if (swimAnimationinished) swimAnimationId_ = startCoroutine(swimAnimation());
    return;
  }
  // Outside the water a swim frame still on show is not replaced here.
  if (!checkIfSpriteIsSwimming()) setRendererSprite(jumpFrames, 0);
}

void PlayerController::SetSquatFrame() {
  if (isDead) return;
  setRendererSprite(squatFrames, 0);
}

// ---- Facing and size ----------------------------------------------------------------------

void PlayerController::Flip(bool GoLeft) {
  engine::Vec3 e = gameObject().localEulerAngles();
  // Sets the direction outright and does not toggle it, so repeated calls with the same value
  // change nothing. The turn applies to the whole object, its children included.
  gameObject().setLocalEulerAngles({e.x, GoLeft ? 180.f : 0.f, e.z});
}

bool PlayerController::isFlipped() const {
  // The half turn about y, read as the rotation's quaternion y component sin(yaw / 2).
  float q = std::sin(gameObject().localEulerAngles().y * engine::kDegToRad * 0.5f);
  // A yaw of 180 gives sin(90°) = 1, so flipped; a yaw of 0 gives 0, so not flipped. The margin
  // above 1 allows for rounding.
  return q > 0 && q <= 1.0001f;
}

void PlayerController::applySmallScale() {
  engine::Vec3 small = isOnRope ? smallScaleOnRope : smallScale;
  engine::Vec3 big = isOnRope ? bigScaleOnRope : bigScale;
  gameObject().setLocalScale(small);
  if (feetCollider && small.y != 0) {
    engine::Vec2 s = feetCollider->size();
    // Makes up for the smaller scale so that the feet keep their height in the world. With scales
    // of 1 and 0.5 and a height of 0.2, the size becomes 0.4, and 0.4 × 0.5 is 0.2 again. Starting
    // from the initial height keeps repeated calls from adding up.
    feetCollider->setSize({s.x, initFeetColliderSizeY * big.y / small.y});
  }
}

void PlayerController::applyBigScale() {
  gameObject().setLocalScale(isOnRope ? bigScaleOnRope : bigScale);
  if (feetCollider) feetCollider->setSize({feetCollider->size().x, initFeetColliderSizeY});
}

void PlayerController::setStateDependingOfLifes() {
  // Only makes the hero big; with fewer than two lives the size is left as it is, and shrinking is
  // up to applySmallScale.
  if (lifes < 2) return;
  applyBigScale();
  if (spriteObject) spriteObject->setLocalScale(bigSpriteScale);
}

// ---- Body helpers -------------------------------------------------------------------------

engine::Vec2 PlayerController::velocity() const {
  return rigid ? rigid->velocity() : engine::Vec2{};
}

void PlayerController::setVelocity(engine::Vec2 v) {
  if (rigid) rigid->setVelocity(v);
}

engine::Vec2 PlayerController::position2() const { return gameObject().position().xy(); }

bool PlayerController::isKinematic() const { return rigid && rigid->isKinematic(); }
bool PlayerController::isDynamic() const { return rigid && rigid->isDynamic(); }

float PlayerController::physicsStepLength() const { return engine::time().fixedDeltaTime; }

float PlayerController::GetYVelocity() const { return velocity().y; }
bool PlayerController::isFalling() const { return velocity().y < 0; }

// ---- Frame and physics steps --------------------------------------------------------------

void PlayerController::update() {
  if (engine::time().timeScale == 0 || isDead) {
    // Notes that frames went by without the keyboard being read, so a key pressed or let go
    // meanwhile was not seen.
    keyEdgesMissed = true;
    return;
  }
  readKeyboard();
}

void PlayerController::fixedUpdate() {
  // Counts down the steps for which the body collider stays off. A value of 3 switches it on again
  // in the third step. It runs before the other checks, so it also works while the hero is dead.
  if (bodyColliderStepsOff_ > 0 && --bodyColliderStepsOff_ == 0 && coll) coll->setEnabled(true);
  if (!rigid) return;
  GameManager& gm = GameManager::instance();
  if (!isDead) {
    // On a rope the hero's own body stays still; once it hangs (kinematic) it follows the rope's
    // joint, its parent, and a velocity set here would hold it back in place.
    if (isOnRope && isDynamic()) setVelocity({0, 0});
    float x = gameObject().position().x;
    float half = gm.cameraWidth / 2;
    if (StaticStrings::minBoundsEnabled && x > half && gm.mapBoundsMin < x - half &&
        x < gm.mapBoundsMax - half) {
      // The left bound follows the hero and does not go back. With a camera 16 wide and the hero
      // at x 30 it moves up to 22, and stays there when the hero turns round. It stops advancing
      // within half a camera width of the right bound.
      gm.mapBoundsMin = x - half;
      if (cameraCollider) {
        engine::Vec3 p = cameraCollider->position();
        cameraCollider->setPosition({gm.mapBoundsMin, p.y, p.z});
      }
    }
    if (!growingUp) {
      if (ladderMoveEnabled) {
        // Climbing sets the whole velocity, with ladderGoUp giving the direction. The return skips
        // the extra fall speed and the drag below, which would disturb the steady climb.
        setVelocity({0, climbVelocity * float(ladderGoUp)});
        return;
      }
      // Checked in each step, because TriggerEnter2D only notes the contact with a trap.
      if (collidesWithTrap && !isProtected) DecreaseLife();
      if (!growingUp && walkActivated && !isEnteringBonus && !isOnLadder) {
        if (isOnRope) {
          if (ropeJointObject && ropeLength != 0)
            if (auto* joint = ropeJointObject->getComponent<RopeObjectTest>()) {
              // The push weakens as ropeLength grows: 5 gives 20 / 5 × 25 = 100, and 10 gives 50.
              // It points to the left when the hero is flipped.
              joint->AddForce(
                  (isFlipped() ? -kRopeSwingForce : kRopeSwingForce) / float(ropeLength) * 25.f, 0,
                  0);
            }
        } else {
          engine::Vec2 v = velocity();
          // Speeds below 1 count as standing and are raised to the walking speed. At 0.9 the speed
          // is set, while at 1.2 it is left alone. The vertical speed is kept, so walking does not
          // cut a jump short.
          if (std::trunc(std::abs(v.x)) == 0)
            setVelocity({isFlipped() ? -moveVelocity : moveVelocity, v.y});
        }
      }
    }
  }
  // A rope or a transition moves the hero here, and the fall speed and drag below would work
  // against it.
  if (isOnRope || isEnteringBonus) return;

  NormalizeSlope();

  if (isOnJointPlatform) {
    rigid->setDrag(0);
    return;
  }
  // Read after NormalizeSlope, so that a change of velocity made there is taken into account.
  engine::Vec2 v = velocity();
  if (v.y < 0 && !collidesWithBubbleWhirl) {
    canIncreaseJump = false;
    if (rigid->isDynamic()) rigid->setDrag(0);
    engine::Vec2 nv;
    if (isSwimming && !isDead) {
      // In water each falling step keeps nine tenths of the speed, so -5 becomes -4.5 and the hero
      // sinks gently instead of speeding up.
      nv = {walkActivated ? v.x : 0.f, v.y * 0.9f};
    } else {
      // Adds to the fall on top of normal gravity: 1.5 per step of 0.02 s, or 0.75 per step of
      // 0.01 s, so the fall per second does not depend on the step length. Without a walk the
      // sideways speed drops to 0 at once, except for a dead hero.
      nv = {(walkActivated || isDead) ? v.x : 0.f, v.y - 1.5f * (physicsStepLength() / 0.02f)};
    }
    setVelocity(nv);
    softenSlopeLanding();
    // The jump frame is shown only in a real fall: no foot contact, no slope, the frame not yet on
    // show and, for a walking hero out of water, no ground close below.
    if (feetContact == 0 && !isShowingFirstJumpSprite() && !isOnSlope &&
        !(walkActivated && !isSwimming &&
          groundJustBelow(position2(), coll ? coll->bounds().w : 0.f))) {
      if (!isSwimming) CancelWalkAnimation();
      SetJumpFrame();
    }
  } else {
    // Covers standing, rising and the bubble whirl. The drag slows the rise, and the falling
    // branch sets it back to 0.
    if (!growingUp && !levelFinished && !isOnRope) rigid->setDrag(3);
    if (collidesWithBubbleWhirl) {
      CancelWalkAnimation();
      SetJumpFrame();
    }
  }
}

// Kept apart from TriggerEnter2D, so the whirl is noticed even while the hero is dead or in a
// transition. fixedUpdate reads the flag to leave out the falling branch.
void PlayerController::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().compareTag(Tags::BubblesWhirl)) collidesWithBubbleWhirl = true;
}

void PlayerController::onTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().compareTag(Tags::BubblesWhirl)) collidesWithBubbleWhirl = false;
}

void PlayerController::onApplicationQuit() { gameActivated = false; }

}  // namespace teko
