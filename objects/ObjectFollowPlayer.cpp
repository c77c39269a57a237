/*
 * Moves a coin in one of two ways, both decided in update. The magnet sets shouldFollow through a
 * delayed operation, after which each frame moves the coin a step towards the player; the weight
 * turns it into a falling body once, guarded by activated, and onCollisionEnter fixes it where it
 * lands. awake records the home position and layer that restoreAtCheckpoint needs to undo both.
 */
#include "objects/ObjectFollowPlayer.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Hero.h"
#include "core/Tags.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace teko {

void ObjectFollowPlayer::configureFromLevel(const LevelObjectData& data) {
  isCoinFromTreasureBox = data.getBool("isCoinFromTreasureBox", isCoinFromTreasureBox);
}

void ObjectFollowPlayer::awake() {
  home_ = gameObject().position();
  homeLayer_ = gameObject().layer();
  defineOperation("enableShouldFollow", [this] {
    // The coin may have gone out of view during the delay, so it is checked again; if it has,
    // update can schedule another try.
    if (!seen()) return;
    shouldFollow = true;
    drawInFront();
  });
  defineOperation("restoreAtCheckpoint", [this] { restoreAtCheckpoint(); });
}

void ObjectFollowPlayer::start() {
  if (!renderer) renderer = getComponent<engine::SpriteRenderer>();
  if (renderer) initSortingOrder = renderer->sortingOrder;
  if (isCoinFromTreasureBox) shouldFollow = true;
}

bool ObjectFollowPlayer::seen() const { return renderer && renderer->isVisible(); }

// Coins in a hidden place or in water keep their sorting order, so that they do not show through
// what covers them.
void ObjectFollowPlayer::drawInFront() {
  if (renderer && !inHiddenPlace && !isInWater) renderer->sortingOrder = kFrontOrder;
}

void ObjectFollowPlayer::update() {
  GameManager& g = GameManager::instance();
  const Hero* hero = g.hero();
  engine::GameObject* player = g.player.get();
  if (!hero || !player) return;
  const engine::Vec3 me = gameObject().position();
  const engine::Vec3 them = player->position();
  if (!activated && hero->weightBonusActivated) {
    const engine::Camera* cam = engine::Camera::main();
    // Three half screen heights: with the fallback of 11.25 the reach is 33.75 units, measured in
    // a straight line from the player.
    const float reach = kWeightReachHalfHeights * (cam ? cam->orthographicSize : 11.25f);
    if (engine::Vec2::distance(me.xy(), them.xy()) <= reach && me.y >= them.y) {
      auto* body = getComponent<engine::Rigidbody2D>();
      if (!body) body = &gameObject().addComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
      body->setBodyType(engine::BodyType::Dynamic);
      body->setFreezeRotation(true);
      body->setCollisionDetection(engine::CollisionDetection::Continuous);
      // A trigger would fall through the ground; as a solid box the coin can land and get the
      // collision that stops it.
      if (auto* box = getComponent<engine::BoxCollider2D>()) box->setIsTrigger(false);
      gameObject().setLayer(Layers::Bullet);
      drawInFront();
      activated = true;
    }
  }
  if (!visible) return;
  // update runs each frame, so without the isInvoking test a new call would be queued on every
  // frame of the delay.
  if (!shouldFollow && hero->magnetActivated && !hero->isDead && seen() &&
      !isInvoking("enableShouldFollow"))
    invoke("enableShouldFollow", kFollowAfter);
  if (!shouldFollow) return;
  const float step = speed * engine::time().deltaTime;
  const engine::Vec2 to = them.xy() - me.xy();
  const float d = to.length();
  // The last step lands exactly on the player instead of overshooting, and a distance of 0 never
  // reaches the division. At speed 35 and 0.02 s a frame, the step is 0.7.
  const engine::Vec2 next = d <= step ? them.xy() : me.xy() + to * (step / d);
  gameObject().setPosition({next.x, next.y, 0});
}

void ObjectFollowPlayer::onTriggerEnter(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.compareTag(Tags::HiddenPlace)) {
    inHiddenPlace = true;
    if (renderer) renderer->sortingOrder = initSortingOrder;
  } else if (o.compareTag(Tags::Water)) {
    isInWater = true;
  }
}

void ObjectFollowPlayer::onCollisionEnter(const engine::Collision2D& collision) {
  auto* body = getComponent<engine::Rigidbody2D>();
  if (!body || !body->isDynamic()) return;
  const std::string& tag = collision.gameObject().tag();
  // Only ground and platforms stop the coin; touching anything else leaves it falling.
  if (tag == Tags::Physics || tag == Tags::Bridge || tag == Tags::PhysicsJointPlatform ||
      isPlatformTag(tag))
    body->setBodyType(engine::BodyType::Static);
}

void ObjectFollowPlayer::restoreAtCheckpoint() {
  // A follow still waiting to fire would send the coin off again after it was put back.
  cancelInvoke("enableShouldFollow");
  shouldFollow = isCoinFromTreasureBox;
  // The body is removed only if the weight had acted on the coin, and with it go the solid box and
  // the changed layer.
  if (activated) {
    if (auto* body = getComponent<engine::Rigidbody2D>()) scene().destroy(*body);
    if (auto* box = getComponent<engine::BoxCollider2D>()) box->setIsTrigger(true);
    gameObject().setLayer(homeLayer_);
    activated = false;
  }
  if (renderer) renderer->sortingOrder = initSortingOrder;
  gameObject().setPosition(home_);
}

}  // namespace teko
