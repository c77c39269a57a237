#pragma once
// A heavy block hanging over the path: it drops, once, when the hero passes below it (within
// `activateOnDistance` sideways, less than 21 units away, the block above the hero), and when it
// lands on ground ("Physics" or "Bridge") it becomes plain ground for good: tag "Physics", layer
// Default, static, its hurting "Trigger" child gone, its landed picture shown, a puff of smoke at
// its foot. A landed block is ground, not a dead enemy: it stays when it leaves the screen.
#include <string>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
struct Sprite;
}

namespace teko {

class EnemyControllerBase;

class EnemyFallingBlock : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kReach = 21;  // the hero must be nearer than this
  static constexpr float kDropImpulse = -20;
  static constexpr float kFallAnimationSpeed = 0.1f;

  float activateOnDistance = 4;
  engine::GameObject* trigger = nullptr;
  const engine::Sprite* fallDownSprite = nullptr;
  const engine::Sprite* feltDownSprite = nullptr;
  std::string smokeTemplate = "FallingBlockSmoke";
  float initY = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;
  void configureFromLevel(const LevelObjectData& data) override;

  bool dropped() const { return dropped_; }
  bool landed() const { return landed_; }

 private:
  void drop();
  void land();
  EnemyControllerBase* base_ = nullptr;
  bool dropped_ = false;
  bool landed_ = false;
};

}  // namespace teko
