#pragma once
// Draws its object behind the water while it is in water (first water trigger entered) and slows
// its body there: the fall braked to 0.3 and half gravity, until it has left the last water
// trigger. With IgnoreTriggerExit it stays so once it has been in water.
#include "platform/Component.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
}  // namespace engine

namespace teko {

class WaterChangeSortingOrderController : public engine::Component {
 public:
  static constexpr int kBehindWater = 7;
  static constexpr float kEntryBrake = 0.3f;
  static constexpr float kWaterGravityScale = 0.5f;

  int waterTouchCount = 0;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  int initOrder = 0;
  engine::Rigidbody2D* rigid = nullptr;
  bool enabledScript = true;
  bool IgnoreTriggerExit = false;
  bool reduceVelocityInWater = true;
  int sortingOrderOffset = 0;

  // The order drawn at while in water, for a sprite whose own order is `order`.
  static int orderInWater(int order, int offset);
  void setDefaultSortingOrder();
  void reset() { waterTouchCount = 0; }

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
