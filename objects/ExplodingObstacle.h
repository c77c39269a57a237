#pragma once
// A block of an exploding group ("Block_Exploding_Obstacle", on the child of the group's block
// object): when its group goes off it makes the explosion, stops being drawn and solid, and its
// parent object (ExplodingObstacleParent) goes 0.1 s later. It leaves no fragments.
#include <string>

#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class ExplodingObstacle : public engine::Component {
 public:
  static constexpr float kParentGoneAfter = 0.1f;

  std::string explosionTemplate = "BlockExplosion";
  bool active = true;

  void awake() override;
  void Explode();

 private:
  engine::SpriteRenderer* render_ = nullptr;
  engine::BoxCollider2D* boxCollider_ = nullptr;
};

// The object that carries an exploding block (tag "ExplodingObstacleBlock") and goes with it.
class ExplodingObstacleParent : public engine::Component {
 public:
  ExplodingObstacle* explodingChild = nullptr;
  void awake() override;
};

}  // namespace teko
