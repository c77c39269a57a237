#pragma once
// An air bubble: hidden until it is inside water (a trigger tagged "Water"), then it rises
// 50 units over `time` seconds until it leaves the water. A pooled bubble (a water area's or the
// underwater backdrop's) goes back to its owner's pool then; any other one is destroyed. A bubble
// that never reaches water (released above the surface) gives up after `time` seconds the same way.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace teko {

class SwimBubble;

// What owns a pool of bubbles: takes a bubble back when it is done.
class BubbleOwner {
 public:
  virtual ~BubbleOwner() = default;
  virtual void disableBubble(SwimBubble& bubble) = 0;
};

class SwimBubble : public engine::Component {
 public:
  static constexpr float kRise = 50.f;

  bool started = false;
  float time = 10;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  bool destroyWhenWaterTriggerExit = true;
  BubbleOwner* owner = nullptr;  // the pool it belongs to, if any

  void setPositionAndEnable(engine::Vec2 pos);

  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  void finish();
  float waited_ = 0;  // seconds since released without water around it
};

}  // namespace teko
