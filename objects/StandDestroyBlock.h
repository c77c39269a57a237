#pragma once
// The crumbling block (map template "Stand_Destroy_Block"): while the hero stands on it, it
// cracks a stage every changeFrameDelay (0.3 s), drops debris flecks, and after the second stage
// it collapses; a hero who steps off keeps the stage it reached. Every revive at the checkpoint
// puts it back whole. Its look follows the level's theme (four sprites per theme: whole, two
// cracked stages, the fleck).
//
// Map properties: `spriteType` (theme name or number), `changeFrameDelay` (float).
#include <vector>

#include "core/Enums.h"
#include "core/level/LevelObjectData.h"
#include "core/level/ThemeTargets.h"
#include "platform/Component.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class StandDestroyBlock : public engine::Component,
                          public LevelConfigurable,
                          public ThemedCrumblingBlock {
 public:
  static constexpr int kStages = 4;  // whole, cracked, more cracked, fleck
  static constexpr float kDebrisEvery = 0.05f;
  static constexpr float kGoneAfter = 1.f;

  StandDestroyBlockType spriteType = StandDestroyBlockType::World_1;
  bool collidesWithPlayer = false;
  engine::GameObject* spriteObject = nullptr;
  SpriteList sprites;
  float changeFrameDelay = 0.3f;
  int currentFrame = 1;
  std::vector<engine::GameObject*> objectsToDisableImmediately;
  std::vector<engine::GameObject*> freeFallingObjects;
  std::vector<engine::GameObject*> usedFallingObjects;
  float initYFallingPosition = 0;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;

  int themeSpriteType() const override { return static_cast<int>(spriteType); }
  void setThemeSprites(const SpriteList& list) override { sprites = list; }
  void setSprite(int index) override;

  // From the top area (StandDestroyBlockTop).
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerExit2D(engine::Collider2D& other);
  // The revive at a checkpoint: whole again, no crack or collapse still under way.
  void reinstantiatePosition();

  bool collapsed() const { return collapsed_; }
  bool cracking() const { return crackId_ != 0; }

 private:
  engine::Coroutine crack();
  engine::Coroutine debris();
  engine::Coroutine vanishLater();
  engine::Coroutine returnFleck(engine::GameObject* fleck, float after);
  void collapse();
  void dropFleck();
  void show(int stage);
  int themeIndex_ = 0;
  engine::SpriteRenderer* render_ = nullptr;
  engine::CoroutineId crackId_ = 0, debrisId_ = 0, vanishId_ = 0;
  bool collapsed_ = false;
};

}  // namespace teko
