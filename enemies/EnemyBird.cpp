/*
 * Moves the bird in one of two ways, chosen once in start. A linked target sets flying_, and
 * update then places the object itself, frame by frame; without one, fixedUpdate only flips the
 * enemy controller, whose own movement carries the bird. The link must therefore be configured
 * before start runs.
 */
#include "enemies/EnemyBird.h"

#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"

namespace teko {

namespace {
// Compared with squared lengths, so it stands for a distance of 0.00001 units.
constexpr float kArrived = 1e-10f;  // squared distance
float sq(engine::Vec2 v) { return v.x * v.x + v.y * v.y; }
}  // namespace

void EnemyBird::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* t = data.link("moveToObject")) moveToObject = t;
  changeDirectionAfterDistance =
      data.getFloat("changeDirectionAfterDistance", changeDirectionAfterDistance);
  speed = data.getFloat("speed", speed);
  flipXToDirection = data.getBool("flipXToDirection", flipXToDirection);
}

void EnemyBird::start() {
  baseScript = getComponent<EnemyControllerBase>();
  initX = gameObject().position().x;
  if (engine::GameObject* t = moveToObject.get()) {
    flying_ = true;
    moveToPos1 = gameObject().position().xy();
    moveToPos2 = t->position().xy();
    targetPosition = moveToPos2;
    // The controller's own walking would otherwise add to the positions set in update.
    if (baseScript) baseScript->movementVelocity = 0;
  }
}

void EnemyBird::update() {
  if (engine::time().timeScale == 0 || !baseScript || !flying_) return;
  if (!baseScript->started || baseScript->lifes <= 0) return;
  started = true;
  engine::Vec2 p = gameObject().position().xy();
  if (sq(p - moveToPos1) < kArrived) targetPosition = moveToPos2;
  if (sq(p - moveToPos2) < kArrived) targetPosition = moveToPos1;
  // Faces the way it flies.
  if (flipXToDirection && targetPosition.x != p.x) baseScript->setFlipped(targetPosition.x > p.x);
  const engine::Vec2 to = targetPosition - p;
  const float step = speed * engine::time().deltaTime;
  const float d = to.length();
  // The last step lands exactly on the target, which lets the arrival test pass next frame and
  // avoids dividing by a zero distance. At speed 3 and 0.02 s a step is 0.06, so 0.05 left is
  // covered at once.
  const engine::Vec2 next = d <= step ? targetPosition : p + to * (step / d);
  gameObject().setPosition({next.x, next.y, gameObject().position().z});
}

// A patrol of the stretch left of its start: it turns only while heading further out, so it
// does not turn back and forth at the bound.
void EnemyBird::fixedUpdate() {
  if (flying_ || !baseScript || !baseScript->started || baseScript->lifes <= 0) return;
  const float x = gameObject().position().x;
  const bool right = baseScript->isFlipped();
  // With a start at 10 and a distance of 5, it turns below 5 when heading left and above 10 when
  // heading right.
  if ((x < initX - changeDirectionAfterDistance && !right) || (x > initX && right))
    baseScript->Flip();
}

}  // namespace teko
