/*
 * Moves the boss by tweened paths that chain themselves: each swoop's completion starts the
 * opposite one. The paths are fixed in start from the boss's position there, and update only
 * begins the chain or stops it on death. Clearing started ends the chain too, until the controller
 * wakes again.
 */
#include "enemies/EnemyBoss6.h"

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void EnemyBoss6::awake() {
  defineOperation("setStartedFalse", [this] { setStartedFalse(); });
  defineOperation("stopped", [this] {
    started = false;
    if (baseScript) baseScript->started = false;
    scene().tweens().stop(gameObject());
  });
}

void EnemyBoss6::start() {
  baseScript = getComponent<EnemyControllerBase>();
  const engine::Vec3 p = gameObject().position();
  path1.clear();
  // From {20, 10}, the fifth and lowest point is {10.625, 2.1875}.
  for (int k = 0; k < 9; ++k) path1.push_back({p.x - kStepX * float(k), p.y - kDepths[k], 0});
  path2.assign(path1.rbegin(), path1.rend());
}

void EnemyBoss6::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (baseScript->lifes <= 0) {
    scene().tweens().stop(gameObject());
    return;
  }
  if (!started && baseScript->started) {
    started = true;
    // swoop flips as well, so the two cancel out and the first swoop keeps the facing the boss
    // woke with.
    baseScript->Flip();
    moveLeft();
  }
}

void EnemyBoss6::swoop(const std::vector<engine::Vec3>& path, bool thenLeft) {
  if (!baseScript || baseScript->lifes <= 0 || !started) return;
  baseScript->Flip();
  scene()
      .tweens()
      .path(gameObject(), path, kSwoopTime)
      .delay(kHover)
      .onUpdate([this, begun = false](float) mutable {
        // Updates repeat throughout the swoop; each swoop's callback holds its own flag, so the
        // clip plays once per swoop.
        if (begun) return;
        begun = true;
        if (auto* m = GameManager::instance().MusicManager.get()) m->PlayClip(clip);
      })
      .onComplete([this, thenLeft] {
        if (thenLeft)
          moveLeft();
        else
          moveRight();
      });
}

void EnemyBoss6::moveLeft() { swoop(path1, false); }
void EnemyBoss6::moveRight() { swoop(path2, true); }

void EnemyBoss6::setStartedFalse() { invoke("stopped", 0.5f); }

}  // namespace teko
