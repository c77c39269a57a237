/*
 * Turns a swimming enemy around when its sideways speed drops to almost nothing or when it leaves
 * the water, and destroys it near the bonus area. The speed check and the removal wait until the
 * enemy controller has started; the count of water triggers runs regardless.
 */
#include "enemies/EnemyFish.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

void EnemyFish::start() { baseScript = getComponent<EnemyControllerBase>(); }

void EnemyFish::update() {
  if (engine::time().timeScale == 0 || !baseScript || !baseScript->started) return;
  started = true;
  if (gameObject().position().x <= GameManager::instance().bonusMapPosition + kBonusExitMargin)
    scene().destroy(gameObject());
}

// Its enemy turns only walkers at walls: a swimmer has no ground to follow.
void EnemyFish::fixedUpdate() {
  if (!baseScript || !baseScript->started || baseScript->isPaused() || baseScript->lifes <= 0)
    return;
  if (auto* body = getComponent<engine::Rigidbody2D>();
      body && std::abs(body->velocity().x) < 1e-3f)
    baseScript->Flip();
}

void EnemyFish::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() == Tags::Water) ++waterContacts_;
}

void EnemyFish::onTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().tag() != Tags::Water || waterContacts_ <= 0) return;
  // Overlapping water triggers are counted: leaving one of two takes the count from 2 to 1 and the
  // fish swims on, and only the step from 1 to 0 turns it.
  if (--waterContacts_ == 0 && baseScript && baseScript->lifes > 0 && !baseScript->isPaused())
    baseScript->Flip();
}

}  // namespace teko
