/*
 * The platform the hero stands on drives both bodies: entering feet give them opposite speeds,
 * update() raises those speeds and redraws the ropes, and leaving feet stop both. feltDown is the
 * end state, set on both platforms by drop(). From then on the callbacks and update() return
 * early, and the bodies are left to the physics until they are destroyed.
 */
#include "objects/MovingPlatformDoubleRope.h"

#include <cmath>

#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

namespace {
engine::Rigidbody2D* bodyOf(engine::GameObject* o) {
  return o ? o->getComponent<engine::Rigidbody2D>() : nullptr;
}

void setRope(engine::GameObject* rope, const engine::GameObject* platform,
             const engine::GameObject* top) {
  if (!rope || !platform || !top) return;
  // The rope's length is the vertical distance alone: a platform at y 4 under a pulley at y 10
  // gets a rope 6 long.
  if (auto* r = rope->getComponent<engine::SpriteRenderer>())
    r->size = {MovingPlatformDoubleRope::kRopeWidth,
               std::abs(platform->position().y - top->position().y)};
}
}  // namespace

void MovingPlatformDoubleRope::awake() {
  // The name has to match the one drop() passes to invoke().
  defineOperation("BecomeTriggers", [this] { becomeTriggers(); });
}

void MovingPlatformDoubleRope::start() {
  lastYPos = gameObject().position().y;
  setRopes();
}

MovingPlatformDoubleRope* MovingPlatformDoubleRope::partner() const {
  return otherPlatform ? otherPlatform->getComponent<MovingPlatformDoubleRope>() : nullptr;
}

bool MovingPlatformDoubleRope::partnerOnTop() const {
  // With the pulley at y 10 the partner counts as up from y 9. Without a partner or a pulley this
  // stays false, so the pair does not drop.
  return otherPlatform && topRope && otherPlatform->position().y >= topRope->position().y - kOnTop;
}

void MovingPlatformDoubleRope::setRopes() {
  setRope(myRope, &gameObject(), topRope);
  setRope(otherRope, otherPlatform, topRope);
}

void MovingPlatformDoubleRope::setVelocities(float mine, float theirs) {
  if (auto* b = bodyOf(&gameObject())) b->setVelocity({0, mine});
  if (auto* b = bodyOf(otherPlatform)) b->setVelocity({0, theirs});
}

void MovingPlatformDoubleRope::onTriggerEnter(engine::Collider2D& other) {
  if (!isHeroFeet(other) || feltDown || partnerOnTop()) return;
  playerCollides = true;
  lastYPos = gameObject().position().y;
  setVelocities(-fallVelocity, fallVelocity);
}

void MovingPlatformDoubleRope::onTriggerExit(engine::Collider2D& other) {
  if (!isHeroFeet(other) || feltDown) return;
  setVelocities(0, 0);
  playerCollides = false;
}

void MovingPlatformDoubleRope::update() {
  // playerCollides is kept per platform, so the one without the hero leaves the speeds alone and
  // the pair is not sped up twice in a frame.
  if (!playerCollides || feltDown) return;
  if (partnerOnTop()) {
    drop();
    return;
  }
  // Per frame, not per physics step: the pair speeds up with the frame rate.
  auto* mine = bodyOf(&gameObject());
  auto* theirs = bodyOf(otherPlatform);
  // Equal and opposite changes keep the pair balanced: starting from 3, after five frames this
  // platform sinks at 4 and its partner rises at 4.
  if (mine) mine->setVelocity({0, mine->velocity().y - kSpeedUpPerFrame});
  if (theirs) theirs->setVelocity({0, theirs->velocity().y + kSpeedUpPerFrame});
  setRopes();
  lastYPos = gameObject().position().y;
}

void MovingPlatformDoubleRope::drop() {
  feltDown = true;
  MovingPlatformDoubleRope* p = partner();
  // Marks the partner too, so that its own callbacks cannot set speeds on the falling bodies or
  // start a second drop.
  if (p) p->feltDown = true;
  // Done before the bodies turn dynamic, so that the fall begins from rest and not from the driven
  // speeds.
  setVelocities(0, 0);
  for (engine::GameObject* o : {&gameObject(), otherPlatform}) {
    if (!o) continue;
    if (auto* b = bodyOf(o)) b->setBodyType(engine::BodyType::Dynamic);
    scene().destroy(*o, kGoneAfter);
  }
  // Scheduled on this platform alone, since becomeTriggers() handles both; at 0.3 seconds it comes
  // well before the destruction at 5.
  invoke("BecomeTriggers", kTriggerAfter);
}

void MovingPlatformDoubleRope::becomeTriggers() {
  for (engine::GameObject* o : {&gameObject(), otherPlatform})
    if (o)
      for (auto* c : o->getComponents<engine::Collider2D>()) c->setIsTrigger(true);
}

}  // namespace teko
