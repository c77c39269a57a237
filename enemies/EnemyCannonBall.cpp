#include "enemies/EnemyCannonBall.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyCannonBall::start() {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayCannonShotSound();
}

void EnemyCannonBall::setVelocity(bool moveLeft) {
  if (moveLeft) velocity = -velocity;
  shot_ = true;
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->flipX = velocity > 0;
}

// Kept every step: the ball's kinematic body would otherwise lose its speed when its enemy
// controller wakes it (a change of body type starts it from rest).
void EnemyCannonBall::fixedUpdate() {
  if (!shot_) return;
  if (auto* body = getComponent<engine::Rigidbody2D>())
    if (!body->isStatic()) {
      body->setVelocity({velocity, velocity_Y});
      body->setAngularVelocity(rotate ? kTurnPerSecond : 0);
    }
}

void EnemyCannonBall::update() {
  if (engine::time().timeScale == 0) return;
  if (firstFrame_) {
    // Visibility is first known after this frame.
    firstFrame_ = false;
    return;
  }
  auto* r = getComponent<engine::SpriteRenderer>();
  if (!r || !r->isVisible()) scene().destroy(gameObject());
}

}  // namespace teko
