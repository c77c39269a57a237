#include "objects/DestroyBlockTile.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {
namespace {
constexpr float kSpreadMin = 1.f, kSpreadMax = 1.5f;
constexpr float kSpinMin = 2.f, kSpinMax = 2.5f;
}  // namespace

void DestroyBlockTile::begin(engine::Vec2 velocity, float angularVelocity,
                             const engine::Sprite* sprite) {
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setSprite(sprite);
  auto& rnd = engine::random();
  if (auto* body = getComponent<engine::Rigidbody2D>()) {
    const float r1 = rnd.range(kSpreadMin, kSpreadMax);
    const float r2 = rnd.range(kSpreadMin, kSpreadMax);
    body->setVelocity({velocity.x * r1, velocity.y * r2});
    body->setAngularVelocity(angularVelocity * rnd.range(kSpinMin, kSpinMax));
  }
}

void DestroyBlockTile::start() {
  if (!setTriggerDisabled) return;
  // Thrown out of the block as a trigger, so it does not catch on the block's own edges.
  defineOperation("becomeSolid", [this] {
    if (auto* c = getComponent<engine::Collider2D>()) c->setIsTrigger(false);
  });
  invoke("becomeSolid", 0);
}

void DestroyBlockTile::update() {
  if (gameObject().position().y <= kLowestY) scene().destroy(gameObject());
}

void DestroyBlockTile::onCollisionEnter(const engine::Collision2D&) {
  // Every landing and bounce reports a collision; the removal starts at the first only.
  if (fading_) return;
  fading_ = true;
  startCoroutine(lieThenFade());
}

engine::Coroutine DestroyBlockTile::lieThenFade() {
  co_await engine::waitSeconds(kLieTime);
  scene().tweens().fadeTo(gameObject(), 0, kFadeTime).ease(engine::Ease::OutExpo);
  co_await engine::waitSeconds(kFadeTime);
  scene().destroy(gameObject());
}

}  // namespace teko
