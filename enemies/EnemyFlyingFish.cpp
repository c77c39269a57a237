/*
 * Waits for the hero to come close, then plays one leap as a chain: leap() tweens the fish up, the
 * finished tween starts the delayed way down, and reset() schedules the next chance. Two flags
 * hold off a second leap: started is true while the fish is under way, and canAttack stays false
 * until the rest after it is over. The rest ends through the operation name that awake() defines.
 */
#include "enemies/EnemyFlyingFish.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameMusicManager.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

void EnemyFlyingFish::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* t = data.link("moveToObject")) moveToObject = t;
  delayGoDown = data.getFloat("delayGoDown", delayGoDown);
  moveSpeedUp = data.getFloat("moveSpeedUp", moveSpeedUp);
  moveSpeedDown = data.getFloat("moveSpeedDown", moveSpeedDown);
}

void EnemyFlyingFish::awake() {
  defineOperation("enableAttack", [this] { enableAttack(); });
}

void EnemyFlyingFish::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
  engine::GameObject* marker = moveToObject.get();
  moveTo = marker ? marker->position().y : initY + kDefaultLeap;
}

void EnemyFlyingFish::update() {
  if (engine::time().timeScale == 0 || !baseScript || baseScript->lifes < 1) return;
  if (started || !canAttack || !baseScript->started) return;
  engine::GameObject* hero = GameManager::instance().player.get();
  if (!hero) return;
  const engine::Vec3 h = hero->position(), p = gameObject().position();
  if (std::abs(h.x - p.x) <= kReach && p.y <= h.y + kBelowHero) {
    canAttack = false;
    started = true;
    leap();
  }
}

void EnemyFlyingFish::leap() {
  if (auto* m = GameManager::instance().MusicManager.get()) m->PlayFlyingFishSound();
  // The speeds multiply this height: the default leap of 6 units takes 6 * 2 = 12 s up and 6 * 1 =
  // 6 s down.
  const float height = std::abs(moveTo - initY);
  const engine::Vec3 p = gameObject().position();
  auto& tweens = scene().tweens();
  // height is captured by value because the callback runs after leap() has returned.
  tweens.moveTo(gameObject(), {p.x, moveTo, p.z}, height * moveSpeedUp).onComplete([this, height] {
    const engine::Vec3 top = gameObject().position();
    scene()
        .tweens()
        .moveTo(gameObject(), {top.x, initY, top.z}, height * moveSpeedDown)
        .delay(delayGoDown)
        .onComplete([this] { reset(); });
  });
}

void EnemyFlyingFish::reset() {
  started = false;
  invoke("enableAttack", kRestTime);
}

}  // namespace teko
