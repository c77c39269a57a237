#pragma once
// A ladder: a trigger tagged "Ladder" the height of its picture plus one, whose position is its
// anchor, with triggers "LadderTop" and "LadderBottom" near its ends (the hero gets off there)
// and, where the ladder crosses a floor, a trigger "LadderPhysicsTerrain" (the hero standing
// there does not leave the ladder by landing). The picture is drawn tiled up the ladder's height.
#include "core/level/LevelObjectData.h"
#include "core/level/ThemeTargets.h"
#include "platform/Component.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class GameObject;
}  // namespace engine

namespace teko {

class LadderController : public engine::Component, public ThemedLadder, public LevelConfigurable {
 public:
  engine::GameObject* ladderTopTrigger = nullptr;
  engine::GameObject* ladderBottomTrigger = nullptr;
  engine::GameObject* ladderPhysicsTrigger = nullptr;  // optional
  engine::BoxCollider2D* boxCollider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  float offsetY = -2;
  float height = 6;  // the ladder's picture, world units (level: the object's box)

  // Level: the object's box is the ladder (its height); "offsetY" moves the top trigger.
  void configureFromLevel(const LevelObjectData& data) override;
  const engine::Sprite* getSprite() override;
  void setSprite(const engine::Sprite* sprite) override;
  // Sizes the trigger and places the end triggers from the picture's height.
  void layOut();

  void start() override { layOut(); }
};

}  // namespace teko
