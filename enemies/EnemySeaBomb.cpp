/*
 * Bobs the object between two heights with two tweens whose callbacks start each other, once the
 * controller has started. update() watches lifes and ends the cycle.
 */
#include "enemies/EnemySeaBomb.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void EnemySeaBomb::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
  moveTo = initY + moveDistance;
}

void EnemySeaBomb::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (baseScript->lifes <= 0) {
    // Later frames after death also come here; `stoped` keeps the sound from repeating and both
    // moves from restarting.
    if (stoped) return;
    stoped = true;
    scene().tweens().stop(gameObject());
    if (auto* m = GameManager::instance().MusicManager.get()) m->PlayExplosionSound();
    return;
  }
  if (!started && baseScript->started) {
    started = true;
    moveUp();
  }
}

void EnemySeaBomb::moveUp() {
  if (stoped) return;
  const engine::Vec3 p = gameObject().position();
  // The delay holds back each climb, not just the first, since moveDown() leads back here.
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, moveTo, p.z}, kBobTime)
      .delay(delayInit)
      .onComplete([this] { moveDown(); });
}

void EnemySeaBomb::moveDown() {
  if (stoped) return;
  const engine::Vec3 p = gameObject().position();
  scene().tweens().moveTo(gameObject(), {p.x, initY, p.z}, kBobTime).onComplete([this] {
    moveUp();
  });
}

}  // namespace teko
