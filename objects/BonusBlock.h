#pragma once
// The bonus block (map template "Block_Bonus"): the hero's head hitting it from below bumps it,
// empties it and releases one item of its `type`. It adds that item's value to the level's
// attainable score once. A revive at the checkpoint fills a block emptied since.
//
// Map properties: `type` (BonusType name or number, default Coin), `baloonFallPosition` (object:
// where a released balloon's ride ends), the item templates (see BonusItems).
#include "core/Enums.h"
#include "core/level/LevelObjectData.h"
#include "objects/BlockHeadTrigger.h"
#include "objects/BonusItems.h"
#include "objects/CheckpointRestore.h"
#include "platform/Component.h"

namespace engine {
class Animator;
class GameObject;
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace teko {

class BlockColliderActiveState;

class BonusBlock : public engine::Component,
                   public BlockHitTarget,
                   public LevelConfigurable,
                   public Restorable {
 public:
  static constexpr std::string_view kPictureName = "Bonus_Block_Object";

  Enums::BonusType type = Enums::BonusType::Coin;
  BonusItems items;
  bool active = true;
  engine::GameObject* child = nullptr;  // the picture that bumps
  const engine::Sprite* emptySprite = nullptr;
  engine::GameObject* baloonFallPosition = nullptr;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;
  void TriggerEnter2D(engine::Collider2D& other) override;
  virtual void Collision();
  void restoreAtCheckpoint() override;

 protected:
  void instBonus();
  void markHit();
  engine::Vec3 rest_;  // the picture's place at rest
  engine::SpriteRenderer* render_ = nullptr;
  engine::Animator* anim_ = nullptr;
  const engine::Sprite* fullSprite_ = nullptr;
  bool useFallPosition_ = true;
};

}  // namespace teko
