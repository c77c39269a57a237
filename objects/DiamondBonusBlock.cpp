/*
 * On start, chains two tweens on its own object: a rise, whose completion callback sets off an
 * endless bob and the timed removal.
 */
#include "objects/DiamondBonusBlock.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace teko {
namespace {
constexpr float kRiseTime = 1.f;
constexpr float kBobTime = 1.f;
}  // namespace

void DiamondBonusBlock::start() {
  engine::Vec3 p = gameObject().position();
  const engine::Vec3 top{p.x, p.y + kRise, p.z};
  scene().tweens().moveTo(gameObject(), top, kRiseTime).onComplete([this, top] {
    scene()
        .tweens()
        .path(gameObject(), {{top.x, top.y - kBob, top.z}, top}, kBobTime)
        .loop(engine::TweenLoop::Loop);
    // The lifetime counts from the end of the rise, so an uncollected diamond lasts about 11 s in
    // all.
    scene().destroy(gameObject(), kLifetime);
  });
}

}  // namespace teko
