#pragma once
// A frog: from its waking it jumps towards the way it faces 0.5 s later and every 3 s after,
// showing its jump frames, and sits still from the moment its feet's trigger (EnemyFrogTrigger)
// meets the ground again.
#include <vector>

#include "platform/Component.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace teko {

class EnemyControllerBase;

class EnemyFrog : public engine::Component {
 public:
  static constexpr float kFirstJump = 0.5f;
  static constexpr float kJumpEvery = 3;
  static constexpr float kJumpFrameTime = 0.2f;

  float xVel = 10;
  float yVel = 10;
  std::vector<const engine::Sprite*> jumpSprites;
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void awake() override;
  void start() override;
  void update() override;
  void Jump();
  // Forwarded by EnemyFrogTrigger: a landing on ground or a bridge.
  void TriggerEnter2D(engine::Collider2D& other);
  bool inAir() const { return inAir_; }

 private:
  void jumpFrame();
  size_t jumpFrame_ = 0;
  bool inAir_ = false;
};

}  // namespace teko
