/*
 * Runs the boss as a cycle of timed calls by name, which awake registers. Jump halts the
 * controller and shows the crouch, AddVelocity launches, and TriggerEnter2D hands the boss back to
 * the controller's walk on landing. The started flag here follows the controller's and keeps
 * update from scheduling the cycle twice.
 */
#include "enemies/EnemyBoss2.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
void play(const engine::AudioClip* clip) {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayClip(clip);
}
}  // namespace

void EnemyBoss2::awake() {
  defineOperation("Jump", [this] { Jump(); });
  defineOperation("AddVelocity", [this] { AddVelocity(); });
  defineOperation("setStartedFalse", [this] { setStartedFalse(); });
  defineOperation("stopped", [this] { stopped(); });
}

void EnemyBoss2::start() {
  rigid = getComponent<engine::Rigidbody2D>();
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  baseScript = getComponent<EnemyControllerBase>();
}

void EnemyBoss2::update() {
  if (engine::time().timeScale == 0 || !baseScript || !baseScript->started) return;
  if (baseScript->lifes <= 0) {
    if (auto* a = getComponent<engine::AudioSource>()) a->stop();
    // Drops the repeating jump and also a launch still waiting out its crouch.
    cancelInvoke();
    return;
  }
  if (!started) {
    started = true;
    // Jumps fall at 1.5, 6 and 10.5 seconds after waking.
    invokeRepeating("Jump", kFirstJump, kJumpEvery);
  }
}

void EnemyBoss2::Jump() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::log::info("JUMP");
  if (auto* a = getComponent<engine::AudioSource>()) a->stop();
  play(fightClip);
  // A pending walk step would replace the crouch sprite.
  baseScript->cancelInvoke();
  if (rigid) rigid->setVelocity({0, 0});
  baseScript->paused = true;
  if (spriteRenderer && !jumpSprites.empty()) spriteRenderer->setSprite(jumpSprites[0]);
  invoke("AddVelocity", kCrouch);
}

void EnemyBoss2::AddVelocity() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::log::info("Add velocity");
  play(jumpClip);
  baseScript->paused = false;
  // Unflipped means facing left, so the default xVel of 10 gives -10.
  if (rigid) rigid->setVelocity({baseScript->isFlipped() ? xVel : -xVel, yVel});
}

void EnemyBoss2::TriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != Tags::Physics || !started || !baseScript) return;
  if (baseScript->lifes <= 0) return;
  play(groundClip);
  if (auto* a = getComponent<engine::AudioSource>()) a->play();
  firstGround = true;
  // WalkAnimation reschedules itself, so without this a landing could start a second chain beside
  // the first and double the frame rate.
  baseScript->cancelInvoke();
  baseScript->WalkAnimation();
}

void EnemyBoss2::setStartedFalse() {
  if (auto* a = getComponent<engine::AudioSource>()) a->stop();
  invoke("stopped", 0.5f);
}

void EnemyBoss2::stopped() {
  cancelInvoke();
  started = false;
  // Both flags must be cleared: with the controller's still set, the next update would schedule
  // the jumps again.
  if (baseScript) baseScript->started = false;
  scene().tweens().stop(gameObject());
}

}  // namespace teko
