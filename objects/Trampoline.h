#pragma once
// A trampoline: the hero landing on it (not rising) presses it down frame by frame, and when it
// springs back with the hero still on it throws the hero straight up (higher while the jump
// button is held).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace teko {

class Trampoline : public engine::Component {
 public:
  static constexpr float kSinkStep = 0.4f;
  static constexpr float kLaunchSpeed = 60.f;
  static constexpr float kLaunchSpeedHeld = 72.f;

  engine::BoxCollider2D* coll = nullptr;
  engine::SpriteRenderer* render = nullptr;
  float time = 0.1f;
  std::vector<const engine::Sprite*> sprites;  // frame 0 = rest
  bool started = false;
  engine::Vec2 initOffset;
  bool collides = false;

  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  engine::Coroutine bounce();
};

}  // namespace teko
