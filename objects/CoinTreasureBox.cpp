#include "objects/CoinTreasureBox.h"

#include <string>

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void CoinTreasureBox::awake() {
  if (!rigid) rigid = getComponentInParent<engine::Rigidbody2D>();
  defineOperation("reenableTrigger", [this] {
    engine::GameObject& coin = rigid ? rigid->gameObject() : gameObject();
    if (auto* box = coin.getComponent<engine::BoxCollider2D>()) box->setEnabled(true);
  });
  defineOperation("becomeCollectable", [this] {
    engine::GameObject& coin = rigid ? rigid->gameObject() : gameObject();
    coin.setTag(std::string(Tags::Coin));
    if (auto* r = coin.getComponent<engine::SpriteRenderer>()) r->sortingOrder = kCollectableOrder;
    // A hero already standing in the coin met it while it was untagged: it would never touch it
    // again. Off now and on the next frame, the trigger starts the contact afresh.
    if (auto* box = coin.getComponent<engine::BoxCollider2D>()) {
      box->setEnabled(false);
      invoke("reenableTrigger", 0);
    }
  });
}

void CoinTreasureBox::becomeCollectableLater() { invoke("becomeCollectable", kCollectableAfter); }

void CoinTreasureBox::update() {
  if (rigid && rigid->velocity().y < 0) velocityMinus = true;
}

void CoinTreasureBox::onCollisionEnter(const engine::Collision2D& collision) {
  if (!rigid || !velocityMinus || rigid->isStatic()) return;
  const std::string& tag = collision.gameObject().tag();
  const bool ground = tag == Tags::Physics || tag == Tags::Bridge ||
                      tag == Tags::PhysicsJointPlatform || isPlatformTag(tag);
  const engine::Vec2 v = rigid->velocity();
  if (ground && v.y <= 0 && v.x != 0) rigid->setBodyType(engine::BodyType::Static);
}

}  // namespace teko
