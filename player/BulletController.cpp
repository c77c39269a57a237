/*
 * Drives a shot from launch to explosion through its rigid body. start takes the direction from
 * the hero, and fixedUpdate then speeds up the fall, removes the shot when it is far from the
 * camera and compares its speed with the launch speed to notice that something has slowed it.
 * Disable turns it into a standing explosion; isActive, true only in flight, keeps later physics
 * steps and collisions from acting on that.
 */
#include "player/BulletController.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace teko {

void BulletController::awake() {
  defineOperation("DestroyBullet", [this] { scene().destroy(gameObject()); });
}

void BulletController::start() {
  rigid = getComponent<engine::Rigidbody2D>();
  render = getComponent<engine::SpriteRenderer>();
  animator = getComponent<engine::Animator>();
  float speed = kSpeed;
  // Without a hero the shot keeps the positive speed and flies right.
  if (PlayerController* hero = GameManager::instance().playerController.get())
    if (hero->isFlipped()) {
      speed = -kSpeed;
      if (render) render->flipX = true;
    }
  initVelocity = speed;
  if (rigid) rigid->setVelocity({speed, 0});
  isActive = true;
}

void BulletController::fixedUpdate() {
  if (!rigid) return;
  engine::Vec2 v = rigid->velocity();
  // Applied only while falling: a vertical speed of -2 becomes -3.5, on top of gravity.
  if (v.y < 0) rigid->setVelocity({v.x, v.y - kFallPull});
  if (engine::Camera* cam = engine::Camera::main()) {
    const float fromCamera = std::abs(gameObject().position().x - cam->gameObject().position().x);
    // Only the horizontal distance counts: with a camera width of 20, a shot more than 10 away
    // goes, exploding or not.
    if (fromCamera > GameManager::instance().cameraWidth / 2) {
      scene().destroy(gameObject());
      return;
    }
  }
  if (!isActive) return;
  v = rigid->velocity();
  // Both directions need their own test because the sign turns: 24 is slower than 25, and -24 is
  // slower than -25. Going faster is no reason to stop.
  if ((initVelocity > 0 && v.x < initVelocity) || (initVelocity < 0 && v.x > initVelocity))
    Disable();
}

void BulletController::onCollisionEnter(const engine::Collision2D& /*collision*/) {
  // Only the vertical speed is replaced, so a hop on the ground does not count as slowing down.
  if (rigid && isActive) rigid->setVelocity({rigid->velocity().x, kHop});
}

void BulletController::Disable() {
  // A second call changes nothing, so the explosion does not start over.
  if (!isActive) return;
  isActive = false;
  gameObject().setLocalScale({kExplosionScale, kExplosionScale, 1});
  if (rigid) {
    // A kinematic body is not moved by gravity or contacts, so the explosion stays in place.
    rigid->setBodyType(engine::BodyType::Kinematic);
    rigid->setVelocity({0, 0});
  }
  if (animator) animator->play("Explode");
  for (auto& child : gameObject().children()) child->setActive(false);
}

}  // namespace teko
