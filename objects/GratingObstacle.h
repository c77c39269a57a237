#pragma once
// A boss arena's gate: bars hanging down from the object's origin. A boss closes it when it
// comes into view (the bars drop to 20 units) and reopens it to the height the gate started
// with when the hero dies in the fight; a level event may open it (2 units). Its collider always
// has the bars' height. Bosses reach it by its named operations (enemies do not see objects/).
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class Engine;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class GratingObstacle : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kClosedHeight = 20;
  static constexpr float kOpenHeight = 2;
  static constexpr float kCloseTime = 3;
  static constexpr float kOpenSpeed = 5;  // units a second

  engine::BoxCollider2D* boxCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;  // tiled: its height is the gate's length
  bool closed = false;
  float initHeight = 2;

  void awake() override;
  void start() override;
  void configureFromLevel(const LevelObjectData& data) override;

  void openGratings();
  void closeGratings();
  void resetGrating();
  float height() const;

 private:
  void setHeight(float h);
};

// The "GratingObstacle" template.
void registerGratings(engine::Engine& engine);

}  // namespace teko
