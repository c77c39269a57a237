/*
 * Two tweens call each other on completion to keep the motion going, while update only starts the
 * first one and stops whichever is running once the lives are gone.
 */
#include "enemies/EnemyBee.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void EnemyBee::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
}

void EnemyBee::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (baseScript->lifes <= 0) {
    scene().tweens().stop(gameObject());
    return;
  }
  if (!started && baseScript->started) {
    started = true;
    moveUp();
  }
}

void EnemyBee::moveUp() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::Vec3 p = gameObject().position();
  // The height is absolute, so repeated legs do not drift: from 2 with moveDistance 1 they end at
  // 3 and 2.
  scene().tweens().moveTo(gameObject(), {p.x, initY + moveDistance, p.z}, delay).onComplete([this] {
    moveDown();
  });
}

void EnemyBee::moveDown() {
  if (!baseScript || baseScript->lifes <= 0) return;
  engine::Vec3 p = gameObject().position();
  scene().tweens().moveTo(gameObject(), {p.x, initY, p.z}, delay).onComplete([this] { moveUp(); });
}

}  // namespace teko
