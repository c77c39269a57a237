/*
 * Turns the controller's waking into a repeating hop: update() polls the controller and calls
 * begin(), which starts the timer, and Jump() sets the velocity whose vertical sign then picks the
 * picture. Once lifes runs out, update() cancels the timer.
 */
#include "enemies/EnemyOctopus.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemyOctopus::awake() {
  defineOperation("Jump", [this] { Jump(); });
}

void EnemyOctopus::start() {
  rigid = getComponent<engine::Rigidbody2D>();
  baseScript = getComponent<EnemyControllerBase>();
  setCurrentTileIndex(0);
}

void EnemyOctopus::setCurrentTileIndex(int i) {
  tile_ = i;
  if (auto* r = getComponent<engine::SpriteRenderer>())
    if (const engine::Sprite* s = i == 0 ? spr1 : spr2) r->setSprite(s);
}

void EnemyOctopus::begin() {
  started = true;
  if (rigid) {
    rigid->setBodyType(engine::BodyType::Dynamic);
    rigid->setGravityScale(1);
  }
  // The timer finds Jump by the name awake() registered, so both strings must match.
  invokeRepeating("Jump", kFirstJump, jumpEverySeconds);
}

void EnemyOctopus::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (baseScript->lifes <= 0) {
    cancelInvoke();
    return;
  }
  if (!started && baseScript->started) begin();
  if (started && rigid) {
    const int tile = rigid->velocity().y > 0 ? 1 : 0;
    if (tile != tile_) setCurrentTileIndex(tile);
  }
}

void EnemyOctopus::Jump() {
  if (!baseScript || baseScript->lifes <= 0 || !rigid) return;
  rigid->setVelocity({xVelocity, yVelocity});
  baseScript->setFlipped(xVelocity > 0);
  // Reversed after the facing is set, so the picture matches this hop: -10, then 10, then -10.
  xVelocity = -xVelocity;
}

}  // namespace teko
