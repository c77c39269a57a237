#pragma once
// An octopus that hops: from its waking it falls under gravity (slower in water, where the water
// takes care of that) and 0.2 s later and every `jumpEverySeconds` after it kicks off with
// (`xVelocity`, `yVelocity`), alternately left and right.
#include "platform/Component.h"

namespace engine {
class Rigidbody2D;
struct Sprite;
}  // namespace engine

namespace teko {

class EnemyControllerBase;

class EnemyOctopus : public engine::Component {
 public:
  static constexpr float kFirstJump = 0.2f;

  float jumpEverySeconds = 5;
  float xVelocity = -10;
  float yVelocity = 15;
  const engine::Sprite* spr1 = nullptr;  // sinking
  const engine::Sprite* spr2 = nullptr;  // kicking off
  engine::Rigidbody2D* rigid = nullptr;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void awake() override;
  void start() override;
  void update() override;
  // Wakes it: the body becomes dynamic.
  void begin();
  void Jump();
  static float pixelsToUnit(float p) { return p * 0.03125f; }
  void setCurrentTileIndex(int i);
  int getCurrentTileIndex() const { return tile_; }

 private:
  int tile_ = 0;
};

}  // namespace teko
