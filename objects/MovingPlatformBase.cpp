/*
 * Each physics step first gives back a velocity held by snapTo(), then runs the derived class's
 * stepUpdate(), then checks whether the platform is near enough to start. velocity() and
 * setVelocity() work on the held value while there is one and on the body otherwise, so code that
 * turns the platform need not know about the hold. The trigger callbacks keep track of the rider
 * and shift the hero by the platform's own change in x.
 */
#include "objects/MovingPlatformBase.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace teko {

bool isHeroFeet(const engine::Collider2D& other) {
  return other.gameObject().compareTag(Tags::PlayerFeet);
}

namespace {

engine::Rigidbody2D* heroBody() {
  engine::GameObject* hero = GameManager::instance().player.get();
  return hero ? hero->getComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

void MovingPlatformBase::start() {
  rigid_ = getComponent<engine::Rigidbody2D>();
  lastXPos = gameObject().position().x;
  Init();
}

engine::Vec2 MovingPlatformBase::velocity() const {
  if (heldVelocity_) return *heldVelocity_;
  return rigid_ ? rigid_->velocity() : engine::Vec2{};
}

void MovingPlatformBase::setVelocity(engine::Vec2 v) {
  if (!rigid_) rigid_ = getComponent<engine::Rigidbody2D>();  // started by another before start
  if (heldVelocity_)
    heldVelocity_ = v;
  else if (rigid_)
    rigid_->setVelocity(v);
}

void MovingPlatformBase::snapTo(engine::Vec2 at) {
  // Read through velocity(), so a second snap during a hold keeps the held value and not the
  // body's.
  const engine::Vec2 v = velocity();
  gameObject().setPosition({at.x, at.y, 0});
  heldVelocity_ = v;
  // Snapped inside a step, the physics goes there in this step; before one, in the next.
  holdSteps_ = inStep_ ? 1 : 2;
}

bool MovingPlatformBase::nearCamera() const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const float dx = std::abs(gameObject().position().x - cam->gameObject().position().x);
  // Measured along x only, between the two positions: with a camera 20 wide, a platform starts
  // within 15 units.
  return dx <= kStartWidths * GameManager::instance().cameraWidth;
}

void MovingPlatformBase::fixedUpdate() {
  // A hold of 1, set inside a step, ends at the next fixedUpdate(); a hold of 2, set between
  // steps, ends at the second.
  if (heldVelocity_ && --holdSteps_ <= 0) {
    const engine::Vec2 v = *heldVelocity_;
    // Cleared before the call, because setVelocity() would otherwise store the value in the hold
    // again and the body would not get it.
    heldVelocity_.reset();
    setVelocity(v);
  }
  inStep_ = true;
  stepUpdate();
  if (!started && nearCamera()) {
    StartMovement();
    started = true;
  }
  inStep_ = false;
}

void MovingPlatformBase::onTriggerEnter(engine::Collider2D& other) {
  if (!isHeroFeet(other)) return;
  collidesWithPlayer = true;
  // Measuring starts afresh here; otherwise the first stay would move the hero by the whole way
  // the platform went since it last had a rider.
  lastXPos = gameObject().position().x;
}

void MovingPlatformBase::onTriggerStay(engine::Collider2D& other) {
  if (!isHeroFeet(other)) return;
  const float x = gameObject().position().x;
  Hero* hero = GameManager::instance().hero();
  engine::GameObject* heroObject = GameManager::instance().player.get();
  if (x != lastXPos && hero && heroObject && !hero->walkActivated) {
    engine::Vec3 p = heroObject->position();
    heroObject->setPosition({p.x + (x - lastXPos), p.y, 0});
  }
  // Updated even when the hero was not shifted, so that the distance covered meanwhile is not made
  // up in one jump later.
  lastXPos = x;
}

void MovingPlatformBase::onTriggerExit(engine::Collider2D& other) {
  if (isHeroFeet(other)) collidesWithPlayer = false;
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
  const engine::Vec2 v = velocity();
  setVelocity({-v.x, v.y});
  goRight = -v.x > 0;
}

void MovingPlatformBase::ChangeVerticalVelocity() {
  const engine::Vec2 v = velocity();
  const engine::Vec2 turned{v.x, -v.y};
  setVelocity(turned);
  // Only for a turn from rising to sinking: 7 becomes -7, and the rider's body takes -7 as well.
  if (v.y > 0 && collidesWithPlayer && turned.y < 0) setPlayerVelocity(turned);
  goUp = turned.y > 0;
}

void MovingPlatformBase::setPlayerVelocity(engine::Vec2 vel) {
  if (!collidesWithPlayer) return;
  if (engine::Rigidbody2D* body = heroBody()) body->setVelocity({body->velocity().x, vel.y});
}

}  // namespace teko
