/*
 * The fall is a velocity given at start and, for a kinematic body, given again on each physics
 * step, while update decides when the stone goes. A stone made above the screen must have been
 * seen once before being out of view removes it; until then only the level's lower bound does.
 */
#include "enemies/EnemyStone.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
GameManager& gm() { return GameManager::instance(); }
}  // namespace

void EnemyStone::start() {
  // Distance is measured along x only: with a cameraWidth of 20 the rumble plays up to 11 units
  // either side.
  if (engine::Camera* cam = engine::Camera::main())
    if (std::abs(cam->gameObject().position().x - gameObject().position().x) <=
        gm().cameraWidth * kSoundWidths)
      if (auto* m = gm().MusicManager.get()) m->PlayEnemyStoneSound();
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setVelocity({0, -kFallSpeed});
}

// Kept: the stone's enemy controller restores its body's type when it wakes, from rest.
void EnemyStone::fixedUpdate() {
  if (auto* body = getComponent<engine::Rigidbody2D>(); body && body->isKinematic())
    body->setVelocity({0, -kFallSpeed});
}

void EnemyStone::update() {
  if (engine::time().timeScale == 0) return;
  auto* r = getComponent<engine::SpriteRenderer>();
  const bool visible = r && r->isVisible();
  if (visible) seen_ = true;
  if ((seen_ && !visible) || gameObject().position().y < gm().mapBoundsBottom - 4)
    scene().destroy(gameObject());
}

}  // namespace teko
