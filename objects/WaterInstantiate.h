#pragma once
// A water area placed in a level: a rectangle (a map object's box, or a run of water tiles) that
// becomes a Water of the same size when the level starts, and, when the area has a bubble
// template, a steady stream of pooled bubbles rising from its bottom while it is on screen.
#include <string>

#include "core/level/LevelObjectData.h"
#include "objects/BubblePool.h"
#include "objects/SwimBubble.h"
#include "platform/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace teko {

class Water;

class WaterInstantiate : public engine::Component, public LevelConfigurable, public BubbleOwner {
 public:
  static constexpr float kBubbleInterval = 0.2f;

  engine::SpriteRenderer* spriteRenderer = nullptr;  // the see-through placeholder
  engine::Vec2 size{4, 4};                           // the area, world units
  float left = 0, width = 0, top = 0, bottom = 0, height = 0;
  std::string bubbleTemplate = "SwimBubble";  // empty: no bubbles
  BubblePool bubbles;
  bool touchKillPlayer = false;
  bool bubblesAdded = false;
  engine::GameObject* water = nullptr;
  bool isVisible = false;
  Water* waterScirpt = nullptr;

  // Level properties: the object's box is the area; "touchKillPlayer" (bool), "bubbles" (bool,
  // default true: the area's bubble stream).
  void configureFromLevel(const LevelObjectData& data) override;
  void disableBubble(SwimBubble& bubble) override { bubbles.release(bubble); }
  void disableAllBubbles() { bubbles.releaseAll(); }
  void addBubble();

  void awake() override;
  void start() override;
  void update() override;
  void onBecameVisible() override;
  void onBecameInvisible() override;
};

}  // namespace teko
