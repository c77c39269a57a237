#pragma once
// A grating that hangs down from its origin and blocks the way: it drops to close (a boss coming
// into view), shrinks to open (a button's action, "openGratings") and goes back to its first
// height when the hero dies in the fight. Its collider always fits the bars.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class GratingObstacle : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kOpenHeight = 2.f;
  static constexpr float kOpenSpeed = 5.f;  // units a second
  static constexpr float kClosedHeight = 20.f;
  static constexpr float kCloseTime = 3.f;

  engine::BoxCollider2D* boxCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;  // on the child "Bars", tiled
  bool closed = false;
  float initHeight = 0;
  float height = 6;  // the bars now

  // Level: the object's box is the grating (its top is the origin it hangs from).
  void configureFromLevel(const LevelObjectData& data) override;
  void openGratings();
  void closeGratings();
  void resetGrating();
  void setHeight(float h);

  void awake() override;
  void start() override;
};

}  // namespace teko
