/*
 * Takes the mushroom from a motionless rise to a walk held at constant speed. awake turns the
 * colliders off and makes the body kinematic, start raises it if riseFromBlock is set, Activate
 * hands it over to physics, and the walk operation sets it going 0.1 s later. From then on
 * fixedUpdate rewrites the velocity from rays cast at the ground, while TriggerEnter2D turns it,
 * makes it hop or destroys it.
 */
#include "objects/MushroomBonus.h"

#include <cmath>
#include <optional>

#include "core/Tags.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {
namespace {
constexpr float kRiseTime = 1.f;
constexpr float kWalkAfter = 0.1f;
constexpr float kRayShare = 2.5f;
constexpr float kProbeAhead = 0.1f;
constexpr float kUphillShare = 0.5f;

std::optional<engine::RaycastHit2D> down(engine::Vec2 from, float length) {
  return engine::Physics2D::raycast(from, {0, -1}, length,
                                    engine::layerBit(engine::layer::Default));
}
// Flat ground has an upright normal, so a sideways part means a slope; a ray that hits nothing
// counts as no slope.
bool slopes(const std::optional<engine::RaycastHit2D>& hit) { return hit && hit->normal.x != 0; }
}  // namespace

void MushroomBonus::awake() {
  if (!coll) coll = getComponent<engine::BoxCollider2D>();
  if (!rigid) rigid = getComponent<engine::Rigidbody2D>();
  if (!child && gameObject().childCount() > 0) child = gameObject().child(0);
  if (child && !collider2) collider2 = child->getComponent<engine::BoxCollider2D>();
  if (coll) coll->setEnabled(false);
  if (collider2) collider2->setEnabled(false);
  // Still while it rises out of the block.
  if (rigid) rigid->setBodyType(engine::BodyType::Kinematic);
  defineOperation("walk", [this] {
    if (rigid) rigid->setVelocity({velocity, 0});
    started = true;
  });
}

void MushroomBonus::start() {
  movementVelocity = velocity;
  if (coll) {
    colliderWidth = coll->size().x * std::abs(gameObject().lossyScale().x);
    colliderHeight = coll->size().y * std::abs(gameObject().lossyScale().y);
  }
  if (!riseFromBlock) {
    Activate();
    return;
  }
  scene().tweens().moveBy(gameObject(), {0, kRise, 0}, kRiseTime).onComplete([this] {
    Activate();
  });
}

void MushroomBonus::Activate() {
  if (coll) coll->setEnabled(true);
  if (collider2) collider2->setEnabled(true);
  if (rigid) rigid->setBodyType(engine::BodyType::Dynamic);
  invoke("walk", kWalkAfter);
}

void MushroomBonus::TriggerEnter2D(engine::Collider2D& other) {
  if (!rigid) return;
  engine::GameObject& o = other.gameObject();
  const engine::Vec2 v = rigid->velocity();
  if (o.compareTag(Tags::Physics)) {
    // The new direction comes from goRight rather than from the current speed, and the vertical
    // speed is kept.
    rigid->setVelocity({goRight ? -velocity : velocity, v.y});
    goRight = !goRight;
  } else if (o.compareTag(Tags::BlockTrigger)) {
    // A mushroom that is rising or falling is not hopped. Otherwise it leaves towards the side it
    // stands on: at x 10.2 over a block at x 10 it goes right.
    if (v.y != 0) return;
    const bool rightOfIt = gameObject().position().x > o.position().x;
    rigid->setVelocity({rightOfIt ? velocity : -velocity, kHopSpeed});
  } else if (o.compareTag(Tags::Trap)) {
    if (gameObject().position().y > o.position().y) scene().destroy(gameObject());
  }
}

void MushroomBonus::fixedUpdate() {
  if (!started || !rigid) return;
  engine::Vec2 v = rigid->velocity();
  // Without sideways speed there is no direction to keep, so the mushroom is left as it is.
  if (v.x == 0) return;
  const engine::Vec2 at = gameObject().position().xy();
  const float len = colliderHeight * kRayShare;
  const float half = colliderWidth * 0.5f;
  const float sx = gameObject().lossyScale().x;
  auto left = down({at.x - half * sx, at.y}, len);
  auto right = down({at.x + half * sx, at.y}, len);
  if (!slopes(left) && !slopes(right)) {
    isOnSlope = false;
  } else {
    const engine::RaycastHit2D& under = slopes(left) ? *left : *right;
    // 1 means the ground rises to the right, -1 to the left; if both rays hit a slope, the left
    // one decides.
    slopeDirection = under.normal.x < 0 ? 1 : -1;
    const bool movingRight = v.x > 0;
    const engine::Vec2 probeFrom{
        movingRight ? at.x + half + kProbeAhead : at.x - half - kProbeAhead, at.y + kProbeAhead};
    auto probe = down(probeFrom, len);
    probeNormalX_ = probe ? probe->normal.x : 0;
    // 2 marks ground ahead that is less steep than the ground underneath, as at the top of a
    // slope; a probe that hits nothing gives 1.
    slopeContact = probe && std::abs(probe->normal.x) < std::abs(under.normal.x) ? 2 : 1;
    isOnSlope = true;
  }
  if (!rigid->isDynamic()) return;
  // Puts the walk back to full speed in its current direction, whatever a contact took from it.
  const float nx = v.x < 0 ? -movementVelocity : movementVelocity;
  float ny = v.y;
  const bool downhill = (slopeDirection == 1 && v.x < 0) || (slopeDirection == -1 && v.x > 0);
  if (isOnSlope && downhill) ny = -movementVelocity;
  // Climbing towards gentler ground, the upward speed is replaced so that the mushroom is not
  // thrown off the crest: flat ground ahead gives 0, and a normal x of 0.4 at speed 5 gives 0.4 *
  // 0.5 * 5 = 1.
  if (isOnSlope && slopeContact >= 2 && v.y > 0)
    ny = std::abs(probeNormalX_) * kUphillShare * movementVelocity;
  rigid->setVelocity({nx, ny});
}

}  // namespace teko
