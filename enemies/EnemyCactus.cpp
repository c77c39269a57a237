/*
 * Drives a loop of named delayed calls and tweens: startMovement waits, riseIfClear checks for the
 * hero and rises, and moveBack sinks and starts over. With the default times a full round takes 3
 * + 1.5 + 3 + 1.5 = 9 seconds, and the lives are checked before each move.
 */
#include "enemies/EnemyCactus.h"

#include <cmath>

#include "core/GameManager.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void EnemyCactus::awake() {
  defineOperation("startMovement", [this] { startMovement(); });
  defineOperation("riseIfClear", [this] { riseIfClear(); });
}

void EnemyCactus::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
  moveToY = initY + moveYDistance;
}

void EnemyCactus::update() {
  if (engine::time().timeScale == 0 || !baseScript || started || !baseScript->started) return;
  started = true;
  firstStart = true;
  // Cacti of one row do not rise in step.
  invoke("startMovement", (engine::random().value() + 0.01f) * 0.5f);
}

void EnemyCactus::startMovement() { invoke("riseIfClear", moveDelay); }

void EnemyCactus::riseIfClear() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::GameObject* hero = GameManager::instance().player.get();
  // Only the horizontal distance counts, and exactly 3 still blocks. A blocked cactus tries again
  // after moveDelay; once it is rising, the hero is no longer checked.
  if (hero && std::abs(hero->position().x - gameObject().position().x) <= kHeroNear) {
    invoke("riseIfClear", moveDelay);
    return;
  }
  engine::Vec3 p = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, moveToY, p.z}, moveTime)
      .name(kTween)
      .onComplete([this] { moveBack(); });
}

void EnemyCactus::moveBack() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::Vec3 p = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, initY, p.z}, moveTime)
      .delay(moveDelay)
      .name(kTween)
      .onComplete([this] { startMovement(); });
}

}  // namespace teko
