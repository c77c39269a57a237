/*
 * Moves the fireball between initY and moveTo by two tweens that start each other: moveUp() ends
 * in moveDown() and moveDown() in moveUp(). start() works out the heights and the travel time, and
 * update() sets the chain going once the enemy controller has started. Both steps return at once
 * when no lives are left, which ends the chain.
 */
#include "enemies/EnemyFireball.h"

#include <cmath>

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyFireball::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* t = data.link("moveToObject")) moveToObject = t;
  delay = data.getFloat("delay", delay);
}

void EnemyFireball::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
  engine::GameObject* marker = moveToObject.get();
  moveTo = marker ? marker->position().y : initY + kDefaultJump;
  // Time for one way: the default jump of 8 units at 20 units a second takes 0.4 s.
  moveTime = std::abs(moveTo - initY) / kSpeed;
  delayInit = engine::random().value();
}

void EnemyFireball::update() {
  if (engine::time().timeScale == 0 || !baseScript || started || !baseScript->started) return;
  started = true;
  moveUp();
}

void EnemyFireball::moveUp() {
  if (!baseScript || baseScript->lifes <= 0) return;
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->flipY = false;
  engine::Vec3 p = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, moveTo, p.z}, moveTime)
      .delay(delayInit)
      .onComplete([this] {
        // The random wait serves the first jump only; later ones wait for delay.
        delayInit = delay;
        moveDown();
      });
}

void EnemyFireball::moveDown() {
  if (!baseScript || baseScript->lifes <= 0) return;
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->flipY = true;
  engine::Vec3 p = gameObject().position();
  scene().tweens().moveTo(gameObject(), {p.x, initY, p.z}, moveTime).onComplete([this] {
    moveUp();
  });
}

}  // namespace teko
