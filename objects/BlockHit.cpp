/*
 * Judges head contacts by the hero's current state, read through the shared GameManager, and plays
 * the bump on a block's picture.
 */
#include "objects/BlockHit.h"

#include "core/GameManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

float heroYVelocity() {
  engine::GameObject* player = GameManager::instance().player.get();
  auto* body = player ? player->getComponent<engine::Rigidbody2D>() : nullptr;
  return body ? body->velocity().y : 0.f;
}

bool isHeadHit(const engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::PlayerHead)) return false;
  const Hero* hero = GameManager::instance().hero();
  if (hero && hero->isDead) return false;
  return heroYVelocity() >= 0;
}

void bumpPicture(engine::GameObject& picture, engine::Vec3 rest) {
  engine::Scene& s = picture.scene();
  // Ends a bump still running, so two tweens never pull at the picture; the path ends at the given
  // rest, not at the current position, so repeated bumps cannot make it drift.
  s.tweens().stop(picture);
  s.tweens().path(picture, {{rest.x, rest.y + block::kBumpHeight, rest.z}, rest}, block::kBumpTime);
}

}  // namespace teko
