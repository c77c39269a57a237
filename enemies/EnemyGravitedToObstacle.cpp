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
    if (rigid) rigid->setVelocity({movementVelocity, 0});
  }
  if (!dead && b->lifes > 0) {
    surfaceCheck(*b);
  } else if (rigid) {
    rigid->setVelocity({0, 0});  // killed by the hero: it stops crawling
  }
}

void EnemyGravitedToObstacle::turn(int face, float degrees, Vec2 velocity) {
  rotation = face;
  const float r = gameObject().rotation() + degrees;
  gameObject().setRotation(r);
  if (rigid) {
    rigid->setRotation(r);
    rigid->setVelocity(velocity);
  }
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
  if (!ground && !wall) {
    if (++dieCounter >= kChecksToDie) {
      if (rigid) rigid->setVelocity({0, 0});
      dead = true;
      b.lifes = 0;
      b.Die();
    }
    return;
  }
  dieCounter = 0;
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
