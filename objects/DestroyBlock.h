#pragma once
// The breakable block (map template "DestroyBlock"). Hit from below by the hero's head or by a
// hero's shot: with a bonus it releases it (a coin block gives a coin for each hit for 3 s after
// the first, then one last coin, and is empty); without one it breaks into four fragments when
// the hero is big and only bumps when the hero is small. Its look follows the level's theme
// (the theme pass), except that a block dressed as dungeon or underwater keeps that look.
//
// Map properties: `spriteType` (theme name or number), `hasBonus` (bool), `type` (BonusType),
// the item templates (see BonusItems).
#include "core/Enums.h"
#include "core/level/LevelObjectData.h"
#include "core/level/ThemeTargets.h"
#include "objects/BlockHeadTrigger.h"
#include "objects/BonusItems.h"
#include "objects/CheckpointRestore.h"
#include "platform/Component.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class DestroyBlock : public engine::Component,
                     public BlockHitTarget,
                     public LevelConfigurable,
                     public ThemedBreakableBlock,
                     public Restorable {
 public:
  static constexpr float kCoinWindow = 3.f;
  static constexpr int kFragments = 4;

  DestroyBlockType spriteType = DestroyBlockType::World_1;
  SpriteList normalSprites, bonusSprites, destroyedSprites;
  int spriteTypeInt = 0;
  std::string destroyTile = "DestroyBlockTile";
  bool active = true;
  engine::GameObject* child = nullptr;
  const engine::Sprite* emptySprite = nullptr;
  bool canCoin = true;
  std::vector<engine::GameObject*> edges;  // the solid parts, off when it breaks
  bool hasBonus = false;
  Enums::BonusType type = Enums::BonusType::Coin;
  BonusItems items;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;

  int themeSpriteType() const override { return static_cast<int>(spriteType); }
  void setThemeSprites(const SpriteList& normal, const SpriteList& bonus,
                       const SpriteList& destroyed) override;
  void setSpriteType(int index) override;

  void TriggerEnter2D(engine::Collider2D& other) override;
  void Collision();
  void restoreAtCheckpoint() override;
  bool broken() const { return broken_; }

 private:
  void instBonus();
  void breakApart();
  engine::Vec3 rest_;
  engine::SpriteRenderer* render_ = nullptr;
  engine::Animator* anim_ = nullptr;
  bool coinWindowOpen_ = false;
  bool broken_ = false;
};

}  // namespace teko
