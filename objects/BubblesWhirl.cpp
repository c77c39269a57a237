/*
 * Sizes the trigger and its bubble column to the level object's box, then lifts the player for as
 * long as the contact lasts.
 */
#include "objects/BubblesWhirl.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void BubblesWhirl::configureFromLevel(const LevelObjectData& data) {
  liftSpeed = data.getFloat("liftSpeed", liftSpeed);
  if (data.size.x > 0 && data.size.y > 0)
    if (auto* box = getComponent<engine::BoxCollider2D>()) box->setSize(data.size);
  if (auto* p = getComponentInChildren<engine::ParticleSystem>())
    if (data.size.y > 0) {
      // The bubbles start at the bottom edge and live just long enough for the fastest to reach
      // the top. A 4 by 10 box puts the emitter at y -5 with radius 1.7; at speed 5 they live 2 s.
      p->gameObject().setLocalPosition({0, -data.size.y / 2, 0});
      p->settings.spawnRadius = std::max(0.5f, data.size.x / 2 - 0.3f);
      p->settings.lifetimeMin = p->settings.lifetimeMax = data.size.y / p->settings.speedMax;
    }
}

void BubblesWhirl::start() {
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
}

void BubblesWhirl::onTriggerStay(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::Player)) return;
  // Sets a minimum upward speed: with liftSpeed 9, a fall at -3 becomes 9 but a jump at 12 stays.
  // Sideways speed is kept.
  if (auto* body = other.gameObject().getComponent<engine::Rigidbody2D>())
    if (body->isDynamic() && body->velocity().y < liftSpeed)
      body->setVelocity({body->velocity().x, liftSpeed});
}

}  // namespace teko
