// The hero's size state (small 1, big 2): growing and shrinking with their flicker, dying from a
// hit when small, and the blinking protection after a shrink.
#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace teko {

namespace {
// The count is odd so the last pass, i = 4, is even and leaves the hero at the size it is changing
// to, whichever way it goes.
constexpr int kFlickerSteps = 5;
constexpr float kBlinkTime = 0.1f;
constexpr float kBlinkAlpha = 0.4f;

GameMusicManager* music() { return GameManager::instance().MusicManager.get(); }
}  // namespace

// Picking this up when already big keeps lifes at 2 but still replays the flicker and its pause.
void PlayerController::IncreaseLife() {
  if (isDead) return;
  if (lifes <= 1) lifes = 2;
  if (lifes == 2) startCoroutine(growFlicker(true));
}

void PlayerController::IncreaseLifeTo(int life) {
  if (isDead) return;
  lifes = life;
  if (lifes == 2) startCoroutine(growFlicker(true));
}

void PlayerController::DecreaseLife() {
  if (isDead) return;
  // Immortality only blocks death: a big hero still shrinks, and any value above 1 drops straight
  // to 1.
  if (lifes > 1) {
    if (auto* m = music()) m->PlayPlayerDecreaseSound();
    lifes = 1;
    startCoroutine(growFlicker(false));
    playerColor = 0;
    if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
  } else if (!isPlayerImmortal) {
    Die(true);
  }
}

// The current frame is set again so the new colour shows at once, not at the next animation
// change.
void PlayerController::ChangeFrames(bool normalState) {
  playerColor = normalState ? 0 : 1;
  if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

// Switching off is refused while the StaticStrings flag is set, so that flag outlasts temporary
// immortality.
void PlayerController::setPlayerImmortal(bool state) {
  if (state)
    isPlayerImmortal = true;
  else if (!StaticStrings::isPlayerImmortal)
    isPlayerImmortal = false;
}

// Runs over kFlickerSteps waits of growAnimationDelay; meanwhile growingUp makes StartWalk, Jump
// and Shot return early.
engine::Coroutine PlayerController::growFlicker(bool growUp) {
  if (!isOnRope) CancelWalkAnimation();
  growingUp = true;
  isProtected = true;
  if (growUp) {
    if (auto* m = music()) m->PlayPlayerGrowupSound();
  } else {
    ChangeFrames(true);
    StartProtectedAnimation(0);
    isProtectedAfterLifeDecrease = true;
  }
  // Saved before the body is frozen, so a jump or walk carries on afterwards with the same speed.
  const engine::Vec2 kept = velocity();
  if (!isOnRope && rigid) {
    rigid->setBodyType(engine::BodyType::Kinematic);
    rigid->setVelocity({0, 0});
  }
  for (int i = 0; i < kFlickerSteps; ++i) {
    // Growing: big, small, big, small, big; shrinking the other way round.
    const bool big = (i % 2 == 0) == growUp;
    if (big) {
      applyBigScale();
      if (spriteObject) spriteObject->setLocalScale(bigSpriteScale);
    } else {
      applySmallScale();
      if (spriteObject) spriteObject->setLocalScale(smallSpriteScale);
    }
    co_await engine::waitSeconds(growAnimationDelay);
  }
  if (isDead) {
    // Died meanwhile (lava, the clock, a fall): the death owns the body and the sprite now.
    growingUp = false;
    co_return;
  }
  if (!isOnLadder && !isOnRope && rigid) rigid->setBodyType(engine::BodyType::Dynamic);
  if (!isOnRope) setVelocity(kept);
  // Growing ends its protection here; after a shrink it lasts until the blinking ends.
  if (growUp && !isProtectedByStar) isProtected = false;
  const bool plainSet = currentFrameArray == &squatFrames || currentFrameArray == &shotFrames ||
                        currentFrameArray == &dieFrames;
  if (plainSet || (feetContact > 0 && !walkActivated)) SetIdleFrame();
  growingUp = false;
  // CancelWalk still works during the flicker, so if the walk was released, this clears the
  // sideways speed just restored.
  if (!isOnRope) ResumeWalkAnimation();
}

// Each call runs one fade and chains the next: even i dims to 0.4, odd i returns to opaque. Ten
// loops would take about 1 s and end opaque; an odd count would end dimmed.
void PlayerController::StartProtectedAnimation(int i) {
  if (i == ProtectLoops) {
    isProtectedAfterLifeDecrease = false;
    if (!isProtectedByStar) isProtected = false;  // a star picked up meanwhile still protects
    return;
  }
  scene()
      .tweens()
      .fadeTo(gameObject(), i % 2 == 1 ? 1.f : kBlinkAlpha, kBlinkTime)
      .onComplete([this, i] { StartProtectedAnimation(i + 1); });
}

}  // namespace teko
