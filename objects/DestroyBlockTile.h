#pragma once
// One of the four fragments of a broken block: thrown up with some spread and spin, it turns
// solid on the next frame, and from its first landing it lies 5 s, fades out in 0.5 s and goes;
// one that falls out of the level (y -14 or lower) goes at once.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
struct Sprite;
}

namespace teko {

class DestroyBlockTile : public engine::Component {
 public:
  static constexpr float kLowestY = -14.f;
  static constexpr float kLieTime = 5.f;
  static constexpr float kFadeTime = 0.5f;

  bool setTriggerDisabled = true;

  void begin(engine::Vec2 velocity, float angularVelocity, const engine::Sprite* sprite);
  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;
  bool fading() const { return fading_; }

 private:
  engine::Coroutine lieThenFade();
  bool fading_ = false;
};

}  // namespace teko
