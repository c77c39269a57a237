#pragma once
// What the magnet and the weight do to a level coin. Magnet: a coin that has been on screen
// flies straight to the hero at `speed` once the magnet is on and it is seen. Weight: a coin
// near the hero (within 3 half screen heights) and not below it becomes a falling body that
// stays where it lands. The coin remembers where the map put it, so a revive brings it back
// there (restoreAtCheckpoint).
// Map property: `isCoinFromTreasureBox` (bool: follows from the start).
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace teko {

class ObjectFollowPlayer : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kFollowAfter = 0.1f;
  static constexpr int kFrontOrder = 10;
  static constexpr float kWeightReachHalfHeights = 3.f;

  bool shouldFollow = false;
  float speed = 35.f;
  bool visible = false;
  bool isCoinFromTreasureBox = false;
  engine::SpriteRenderer* renderer = nullptr;
  int initSortingOrder = 0;
  bool inHiddenPlace = false;
  bool isInWater = false;
  bool activated = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;
  void update() override;
  void onBecameVisible() override { visible = true; }
  void onTriggerEnter(engine::Collider2D& other) override;
  void onCollisionEnter(const engine::Collision2D& collision) override;

  engine::Vec3 homePosition() const { return home_; }
  // Back to a still coin where the map put it (the revive).
  void restoreAtCheckpoint();

 private:
  void drawInFront();
  bool seen() const;
  engine::Vec3 home_;
  int homeLayer_ = 0;
};

}  // namespace teko
