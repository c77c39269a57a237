#pragma once
// One of the hero's shots: flies level at 25 units a second the way the hero faces, hops along
// the ground (every collision sends it up at 8), falls faster than it rises, and is gone once it
// is half a screen from the camera. Slowed by anything (a wall), or switched off by what it hit,
// it stops and explodes; the explosion's last frame removes it.
#include "core/HeroBullet.h"
#include "platform/Component.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace teko {

class BulletController : public engine::Component, public HeroBullet {
 public:
  static constexpr float kSpeed = 25;
  static constexpr float kFallPull = 1.5f;  // added to the fall every physics step
  static constexpr float kHop = 8;
  static constexpr float kExplosionScale = 2;

  bool isActive = false;
  engine::Rigidbody2D* rigid = nullptr;
  float initVelocity = 0;  // the launch speed, +25 or -25
  engine::SpriteRenderer* render = nullptr;
  engine::Animator* animator = nullptr;

  bool flying() const override { return isActive; }
  void Disable() override;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;
};

}  // namespace teko
