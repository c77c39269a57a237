#pragma once
// An electric beam between two posts ("Begin" and "End" children at its ends): live for
// `activeDuration` seconds, then off (its collider disabled, the idle picture shown, the beam's
// frames stopped) for `inactiveDuration`, for ever from the moment its enemy controller wakes.
// Both times are whole seconds, 2, 3 or 4, drawn once per barrier when it starts. The map's box
// gives the beam's length (its width); the collider is 1 unit shorter, so the posts' tips are
// safe to touch.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
struct Sprite;
}  // namespace engine

namespace teko {

class EnemyControllerBase;

class EnemyElectricObstacle : public engine::Component, public LevelConfigurable {
 public:
  static constexpr int kShortestSeconds = 2;
  static constexpr int kLongestSeconds = 4;
  static constexpr float kBeamHeight = 1;

  float activeDuration = 3;
  float inactiveDuration = 2;
  const engine::Sprite* idleSprite = nullptr;
  float animationSpeed = 0;

  void awake() override;
  void start() override;
  void update() override;
  void configureFromLevel(const LevelObjectData& data) override;

  bool live() const;
  // Lays the beam, its collider and the posts out for a beam `width` units long.
  void setLength(float width);

 private:
  void switchOff();
  void switchOn();
  EnemyControllerBase* base_ = nullptr;
  engine::BoxCollider2D* box_ = nullptr;
  bool cycling_ = false;
};

}  // namespace teko
