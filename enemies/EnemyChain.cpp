/*
 * Settles speed and direction before the first turn, then update rotates the object by elapsed
 * time.
 */
#include "enemies/EnemyChain.h"

#include <cmath>

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace teko {

void EnemyChain::configureFromLevel(const LevelObjectData& data) {
  StaticSpeed = data.getBool("StaticSpeed", StaticSpeed);
  rotateAngle = data.getFloat("rotateAngle", rotateAngle);
  // Reduced to a sign: -5 gives -1, while 0 and 7 give 1.
  direction = data.getInt("direction", direction) < 0 ? -1 : 1;
}

void EnemyChain::start() {
  base_ = getComponent<EnemyControllerBase>();
  // Below this, the random draw replaces any configured values.
  if (StaticSpeed) return;
  direction = engine::random().range(0, 2) == 0 ? 1 : -1;
  rotateAngle = kRandomBase + float(engine::random().range(0, kRandomSpread));
}

void EnemyChain::update() {
  const engine::Time& t = engine::time();
  if (t.timeScale == 0 || !base_ || !base_->started) return;
  const float r = gameObject().localRotation() - t.deltaTime * rotateAngle * float(direction);
  // Keeps the angle small over long play; the sign stays, so -361 becomes -1.
  gameObject().setLocalRotation(std::fmod(r, 360.f));
}

}  // namespace teko
