#pragma once
// The water of an underwater stretch: a see-through blue over the whole stretch, a trigger (tag
// "Water") in which the hero swims, and bubbles rising from its bottom while it is on screen.
// Placed as a rectangle object (its box is the stretch); without a box it covers the map bounds.
#include <string>

#include "core/level/LevelObjectData.h"
#include "objects/BubblePool.h"
#include "objects/SwimBubble.h"
#include "platform/Component.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace teko {

class UnderwaterForeground : public engine::Component,
                             public LevelConfigurable,
                             public BubbleOwner {
 public:
  static constexpr float kBubblesPerUnitWidth = 10.f;  // the interval is this over the width

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::BoxCollider2D* boxCollider = nullptr;
  std::string bubbleTemplate = "SwimBubble";
  BubblePool bubbles;
  bool bubblesAdded = false;
  bool isVisible = false;
  engine::Vec2 size;
  float left = 0, width = 0, top = 0, bottom = 0, height = 0;

  void configureFromLevel(const LevelObjectData& data) override;
  void disableBubble(SwimBubble& bubble) override { bubbles.release(bubble); }
  void disableAllBubbles() { bubbles.releaseAll(); }
  void addBubble();

  void start() override;
  void update() override;
  void onBecameVisible() override { isVisible = true; }
  void onBecameInvisible() override { isVisible = false; }
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
