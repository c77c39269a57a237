/*
 * Each frame the drawn height of the sprite is copied to the colliders, so whatever resizes the
 * picture also resizes what can be hit. A bullet's contact ends in cutBy, which only destroys the
 * object. The spider's lost life follows from onDestroy, so removing the web in some other way
 * during play costs it one too.
 */
#include "enemies/EnemySpiderWeb.h"

#include "core/HeroBullet.h"
#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemySpiderWeb::awake() {
  boxCollider = getComponent<engine::BoxCollider2D>();
  if (engine::GameObject* t = gameObject().findChild("Trigger")) {
    triggerObject = t;
    triggerCollider = t->getComponent<engine::BoxCollider2D>();
  }
}

// At h = 4 the boxes are 4 tall and centred 2 below their origin; at 0 the picture vanishes but
// the boxes keep a height of 0.01.
void EnemySpiderWeb::setLength(float h) {
  h = std::max(h, 0.f);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->size = {r->size.x, h};
  for (engine::BoxCollider2D* c : {boxCollider, triggerCollider}) {
    if (!c) continue;
    c->setSize({c->size().x, std::max(h, 0.01f)});
    c->setOffset({0, -h / 2});
  }
}

// The thread's picture hangs from the anchor; the colliders follow it every frame.
void EnemySpiderWeb::update() {
  if (auto* r = getComponent<engine::SpriteRenderer>()) setLength(r->size.y);
}

void EnemySpiderWeb::cutBy(engine::Collider2D& other) {
  if (other.gameObject().tag() != Tags::Bullet) return;
  auto* bullet = other.gameObject().getComponentInParent<HeroBullet>();
  if (!bullet || !bullet->flying()) return;
  bullet->Disable();
  scene().destroy(gameObject());
}

void EnemySpiderWeb::onDestroy() {
  if (scene().clearing()) return;
  engine::GameObject* spider = mainSpider.get();
  if (!spider) return;
  auto* base = spider->getComponent<EnemyControllerBase>();
  if (base && base->lifes > 0 && !base->dying()) base->DecreaseLife();
}

}  // namespace teko
