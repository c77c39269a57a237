/*
 * Moves a spider between its starting height and a point below its anchor, refitting the web as it
 * goes. start() fixes the heights and makes a web if none is linked; update() begins the climb
 * when the controller wakes, and moveUp() and moveDown() then follow each other through tween
 * callbacks. Once lifes falls below 2, dropOffWeb() sets `disabledWeb`, which ends both the motion
 * and the fitting.
 */
#include "enemies/EnemySpider.h"

#include <cmath>

#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemySpiderWeb.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void EnemySpider::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* a = data.link("moveToObject")) moveToObject = a;
  delay = data.getFloat("delay", delay);
}

void EnemySpider::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initY = gameObject().position().y;
  // One life from the start: it hangs where it is for good.
  hangsStill_ = baseScript && baseScript->lifes < 2;
  engine::GameObject* anchor = moveToObject.get();
  moveToObjectY = anchor ? anchor->position().y : initY + kDefaultAnchor;
  moveTo = moveToObjectY - kClimb;
  // A random 1 to 2 seconds on top of the travel time keeps spiders out of step; the result serves
  // both ways.
  time = engine::random().range(1.f, 2.f) + std::abs(moveToObjectY - initY) / kSpeed;
  if (!spiderWeb.get() && engine().hasTemplate("EnemySpiderWeb")) {
    const engine::Vec3 p = gameObject().position();
    if (engine::GameObject* web = scene().instantiate("EnemySpiderWeb", {p.x, moveToObjectY, 0})) {
      spiderWeb = web;
      if (auto* w = web->getComponent<EnemySpiderWeb>()) w->mainSpider = &gameObject();
    }
  }
  fitWeb();
}

void EnemySpider::fitWeb() {
  engine::GameObject* web = spiderWeb.get();
  if (!web || disabledWeb) return;
  const engine::Vec3 p = gameObject().position();
  web->setPosition({p.x, moveToObjectY, 0});
  if (auto* w = web->getComponent<EnemySpiderWeb>()) w->setLength(moveToObjectY - p.y);
}

void EnemySpider::update() {
  if (engine::time().timeScale == 0 || !baseScript) return;
  if (!started && baseScript->started) {
    started = true;
    if (!hangsStill_) moveUp();
  }
  // A spider that began with one life is below 2 already, so `hangsStill_` has to keep it from
  // dropping.
  if (baseScript->lifes < 2 && !hangsStill_) {
    dropOffWeb();
    return;
  }
  fitWeb();
}

void EnemySpider::dropOffWeb() {
  if (disabledWeb) return;
  disabledWeb = true;
  if (engine::GameObject* web = spiderWeb.get()) web->setActive(false);
  // The tween has to end here, or it would go on moving the body that gravity now drives.
  scene().tweens().stop(gameObject());
  if (auto* body = getComponent<engine::Rigidbody2D>()) {
    body->setBodyType(engine::BodyType::Dynamic);
    body->setGravityScale(1);
  }
}

void EnemySpider::moveUp() {
  if (disabledWeb) return;
  const engine::Vec3 p = gameObject().position();
  scene()
      .tweens()
      .moveTo(gameObject(), {p.x, moveTo, p.z}, time)
      .delay(delayInit)
      .onComplete([this] {
        // `delayInit` holds back only the first climb; from here on `delay` comes before each one.
        delayInit = delay;
        moveDown();
      });
}

void EnemySpider::moveDown() {
  if (disabledWeb) return;
  const engine::Vec3 p = gameObject().position();
  scene().tweens().moveTo(gameObject(), {p.x, initY, p.z}, time).onComplete([this] { moveUp(); });
}

// Its thread goes with it (the thread then finds no spider to drop).
void EnemySpider::onDestroy() {
  if (scene().clearing()) return;
  if (engine::GameObject* web = spiderWeb.get()) scene().destroy(*web);
}

}  // namespace teko
