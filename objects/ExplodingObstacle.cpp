/*
 * Turns one block into an explosion: awake caches the components to switch off, Explode uses them
 * once, and the parent component holds the link to its block.
 */
#include "objects/ExplodingObstacle.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void ExplodingObstacle::awake() {
  render_ = getComponent<engine::SpriteRenderer>();
  boxCollider_ = getComponent<engine::BoxCollider2D>();
}

void ExplodingObstacle::Explode() {
  if (!active) return;
  // Cleared before anything else, so a repeated call makes no second explosion.
  active = false;
  scene().instantiate(explosionTemplate, gameObject().position());
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayBlockDestroySound();
  if (render_) render_->setEnabled(false);
  if (boxCollider_) boxCollider_->setEnabled(false);
  // Climbs to the nearest ancestor carrying ExplodingObstacleParent; with none, only the block's
  // own object is destroyed.
  engine::GameObject* holder = gameObject().parent();
  while (holder && !holder->getComponent<ExplodingObstacleParent>()) holder = holder->parent();
  scene().destroy(holder ? *holder : gameObject(), kParentGoneAfter);
}

void ExplodingObstacleParent::awake() {
  if (!explodingChild) explodingChild = getComponentInChildren<ExplodingObstacle>(true);
}

}  // namespace teko
