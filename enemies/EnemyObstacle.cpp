/*
 * Counts the tagged colliders inside the trigger and switches the child only when that count
 * leaves or returns to zero.
 */
#include "enemies/EnemyObstacle.h"

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace teko {

void EnemyObstacle::awake() { obstacle_ = gameObject().findChild("Obstacle"); }

bool EnemyObstacle::blocking() const { return obstacle_ && obstacle_->activeSelf(); }

void EnemyObstacle::onTriggerEnter(engine::Collider2D& other) {
  if (!other.gameObject().compareTag(Tags::EnemyObstacle)) return;
  if (++inside_ == 1 && obstacle_) obstacle_->setActive(false);
}

void EnemyObstacle::onTriggerExit(engine::Collider2D& other) {
  // An unmatched leave must not take the count below zero, or the next enter would miss 1.
  if (!other.gameObject().compareTag(Tags::EnemyObstacle) || inside_ == 0) return;
  if (--inside_ == 0 && obstacle_) obstacle_->setActive(true);
}

}  // namespace teko
