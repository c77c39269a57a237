#pragma once
// The jumping boss: from its waking it jumps 1.5 s later and every 4.5 s after (half a second
// crouched in its jump frame, then off with (`xVel`, `yVel`) the way it faces); on the ground,
// found through its feet's trigger (EnemyBossTrigger), its enemy controller walks it as any enemy.
#include <vector>

#include "platform/Component.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
class AudioClip;
}  // namespace engine

namespace teko {

class EnemyControllerBase;

class EnemyBoss2 : public engine::Component {
 public:
  static constexpr float kFirstJump = 1.5f;
  static constexpr float kJumpEvery = 4.5f;
  static constexpr float kCrouch = 0.5f;

  float xVel = 10;
  float yVel = 10;
  std::vector<const engine::Sprite*> jumpSprites;
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  bool firstGround = false;
  const engine::AudioClip* jumpClip = nullptr;
  const engine::AudioClip* fightClip = nullptr;
  const engine::AudioClip* groundClip = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void Jump();
  void AddVelocity();
  void TriggerEnter2D(engine::Collider2D& other);
  void setStartedFalse();

 private:
  void stopped();
};

}  // namespace teko
