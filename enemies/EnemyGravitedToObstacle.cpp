#include "enemies/EnemyGravitedToObstacle.h"

#include "core/Tags.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace teko {

namespace {
engine::LayerMask groundLayers() {
  return engine::layerBit(engine::layer::Default) | engine::layerBit(engine::layer::Default2);
}
using engine::Vec2;
// Per face: the ground ray's direction, the wall ray's origin offset and direction.
struct Face {
  Vec2 ground, wallOffset, wall;
};
constexpr Face kFaces[4] = {
    {{0, -1}, {0, 1}, {-1, 0}},
    {{1, 0}, {-1, 0}, {0, -1}},
    {{0, 1}, {0, -1}, {1, 0}},
    {{-1, 0}, {1, 0}, {0, 1}},
};
}  // namespace

void EnemyGravitedToObstacle::awake() {
  defineOperation("unlockCheck", [this] { checkUnlocked = true; });
  if (!enemy.get())
    if (auto* e = getComponentInChildren<EnemyControllerBase>()) enemy = &e->gameObject();
}

EnemyControllerBase* EnemyGravitedToObstacle::base() const {
  engine::GameObject* e = enemy.get();
  return e ? e->getComponent<EnemyControllerBase>() : nullptr;
}

void EnemyGravitedToObstacle::start() {
  rigid = getComponent<engine::Rigidbody2D>();
  const engine::Vec3 p = gameObject().position();
  if (auto hit =
          engine::Physics2D::raycast({p.x, p.y + kSnapAbove}, {0, -1}, kSnapLength, groundLayers()))
    gameObject().setPosition({p.x, hit->point.y + kSnapGap, 0});
}

void EnemyGravitedToObstacle::fixedUpdate() {
  EnemyControllerBase* b = base();
  if (!b) {
    if (!enemy.get()) scene().destroy(gameObject());
    return;
  }
  if (!started) {
    if (!b->started) return;
    started = true;
    velocity_ = {movementVelocity, 0};
  }
  if (dead || b->lifes <= 0) return;  // killed: it stops crawling
  // Moved by its transform (its kinematic body follows): the turns set the transform too, and a
  // kinematic body once moved by its transform no longer goes by a speed of its own.
  const engine::Vec3 p = gameObject().position();
  const float dt = engine::time().fixedDeltaTime;
  gameObject().setPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, 0});
  surfaceCheck(*b);
}

void EnemyGravitedToObstacle::turn(int face, float degrees, Vec2 velocity) {
  rotation = face;
  const float r = gameObject().rotation() + degrees;
  gameObject().setRotation(r);
  velocity_ = velocity;
  checkUnlocked = false;
  invoke("unlockCheck", kTurnLock);
}

void EnemyGravitedToObstacle::surfaceCheck(EnemyControllerBase& b) {
  if (!checkUnlocked) return;
  const Face& f = kFaces[rotation];
  const Vec2 c = gameObject().position().xy();
  auto ground = engine::Physics2D::raycast(c, f.ground, kGroundRay, groundLayers());
  auto wall =
      engine::Physics2D::raycast(c + f.wallOffset * kWallOffset, f.wall, kWallRay, groundLayers());
  const float v = movementVelocity;
  // Nothing at all twice in a row: the block is gone (an outside corner finds nothing once).
  if (!ground && !wall) {
    if (++dieCounter >= kChecksToDie) {
      velocity_ = {};
      dead = true;
      b.lifes = 0;
      b.Die();
      return;
    }
  } else {
    dieCounter = 0;
  }
  if (wall && wall->collider) {
    const std::string& tag = wall->collider->gameObject().tag();
    if (tag == Tags::Physics || tag == Tags::PhysicsDestroyBlock) {
      // An inside corner: up the wall ahead (a quarter clockwise).
      static constexpr int kNext[4] = {3, 0, 1, 2};
      const Vec2 kVel[4] = {{0, -v}, {v, 0}, {0, v}, {-v, 0}};
      turn(kNext[rotation], -90, kVel[rotation]);
      return;
    }
  }
  if (!ground) {
    // An outside corner: round the block's edge (a quarter anticlockwise).
    static constexpr int kNext[4] = {1, 2, 3, 0};
    const Vec2 kVel[4] = {{0, v}, {-v, 0}, {0, -v}, {v, 0}};
    turn(kNext[rotation], 90, kVel[rotation]);
  }
}

}  // namespace teko
