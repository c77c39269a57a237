/*
 * Chains one tween per leg of the path: next() picks a node and starts a linear tween to it, and
 * the tween's completion comes back to next() through the operation "NextNode" that awake()
 * defines. update() only launches the first leg, and started_ keeps it from starting a second
 * chain on top.
 */
#include "objects/PlatformPathMover.h"

#include <cmath>

#include "core/GameManager.h"
#include "objects/MovingPlatformBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/render/Camera.h"

namespace teko {

void PlatformPathMover::awake() {
  defineOperation("NextNode", [this] { next(); });
}

// The path's points are offsets from the object, so its position at this moment fixes the nodes in
// the world.
void PlatformPathMover::configureFromLevel(const LevelObjectData& data) {
  speed = data.getFloat("speed", speed);
  loop = data.getBool("loop", data.closedPath);
  const engine::Vec2 origin = gameObject().position().xy();
  nodes.clear();
  for (engine::Vec2 p : data.path) nodes.push_back({origin.x + p.x, origin.y + p.y});
}

void PlatformPathMover::update() {
  if (started_ || nodes.size() < 2 || speed <= 0) return;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float dx = std::abs(gameObject().position().x - cam->gameObject().position().x);
  if (dx > MovingPlatformBase::kStartWidths * GameManager::instance().cameraWidth) return;
  started_ = true;
  next();
}

void PlatformPathMover::next() {
  const size_t n = nodes.size();
  if (loop) {
    index_ = (index_ + 1) % n;
  } else {
    // The direction flips at an end before the step is taken: with 3 nodes index_ runs 0, 1, 2, 1,
    // 0, 1. This stays in range only with two nodes or more, which update() checks before the
    // first leg.
    if (forwards_ && index_ + 1 >= n) forwards_ = false;
    if (!forwards_ && index_ == 0) forwards_ = true;
    index_ = forwards_ ? index_ + 1 : index_ - 1;
  }
  const engine::Vec2 to = nodes[index_];
  scene()
      .tweens()
      .moveTo(gameObject(), {to.x, to.y, 0}, speed)
      .speed()
      .ease(engine::Ease::Linear)
      .onComplete(*this, "NextNode");
}

}  // namespace teko
