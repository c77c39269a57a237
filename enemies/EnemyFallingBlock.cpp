#include "enemies/EnemyFallingBlock.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyFallingBlock::awake() { trigger = gameObject().findChild("Trigger"); }

void EnemyFallingBlock::configureFromLevel(const LevelObjectData& data) {
  activateOnDistance = data.getFloat("activateOnDistance", activateOnDistance);
}

void EnemyFallingBlock::start() {
  base_ = getComponent<EnemyControllerBase>();
  auto* r = getComponent<engine::SpriteRenderer>();
  if (r) {
    feltDownSprite = r->sprite();
    if (fallDownSprite) r->setSprite(fallDownSprite);
  }
  initY = gameObject().position().y;
}

void EnemyFallingBlock::update() {
  // Drops once: the impulse given again on every frame of the fall would drive the block
  // through the ground.
  if (engine::time().timeScale == 0 || dropped_) return;
  // The controller sets the body's type when it wakes; a drop before that would be undone.
  if (base_ && !base_->started) return;
  engine::GameObject* hero = GameManager::instance().player.get();
  if (!hero) return;
  const engine::Vec2 h = hero->position().xy(), b = gameObject().position().xy();
  if (std::abs(h.x - b.x) <= activateOnDistance && engine::Vec2::distance(h, b) < kReach &&
      b.y > h.y)
    drop();
}

void EnemyFallingBlock::drop() {
  dropped_ = true;
  if (auto* body = getComponent<engine::Rigidbody2D>()) {
    body->setBodyType(engine::BodyType::Dynamic);
    body->addImpulse({0, kDropImpulse});
  }
  if (base_) base_->animationSpeed = kFallAnimationSpeed;
}

void EnemyFallingBlock::onCollisionEnter(const engine::Collision2D& collision) {
  if (landed_) return;
  const std::string& tag = collision.gameObject().tag();
  if (tag == Tags::Physics || tag == Tags::Bridge) land();
}

void EnemyFallingBlock::land() {
  landed_ = true;
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayFallingBlockSound();
  auto* r = getComponent<engine::SpriteRenderer>();
  if (r && feltDownSprite) r->setSprite(feltDownSprite);
  if (base_) {
    base_->StopMovement(true, true);
    base_->lifes = 0;
    // Ground now: leaving the screen must not remove it as it removes a dead enemy.
    base_->destroyWhenInvisibleAfterDie = false;
  }
  auto* body = getComponent<engine::Rigidbody2D>();
  if (body) body->setBodyType(engine::BodyType::Static);
  if (trigger) {
    scene().destroy(*trigger);
    trigger = nullptr;
  }
  gameObject().setTag(std::string(Tags::Physics));
  gameObject().setLayer(engine::layer::Default);
  // The hero's body passed through the hanging block (as through every enemy); it stands on the
  // landed one.
  engine::GameObject* hero = GameManager::instance().player.get();
  auto* box = getComponent<engine::BoxCollider2D>();
  if (hero && box)
    if (auto* heroBox = hero->getComponent<engine::BoxCollider2D>())
      engine::Physics2D::ignoreCollision(*box, *heroBox, false);
  if (engine().hasTemplate(smokeTemplate)) {
    const engine::Vec3 p = gameObject().position();
    const float half = r ? r->worldBounds().h / 2 : 1;
    scene().instantiate(smokeTemplate, {p.x, p.y - half, 0});
  }
}

}  // namespace teko
