#pragma once
// The hidden bonus block (map template "Block_Bonus_Hidden", tag "Bonus_Block_Hidden"): invisible
// and not solid, so the hero passes through it from the side and from above, until the hero's
// head hits it from below: then it shows itself empty (without a bump), becomes solid and
// releases its item. Revealed by the store's item (which switches on the renderer of its child
// "Bonus_Block_Object" and activates "Edges" and "NearDetectors"), it bumps like a bonus block.
// Map properties: as Block_Bonus, without baloonFallPosition.
#include "objects/BonusBlock.h"

namespace teko {

class HiddenBonusBlock : public BonusBlock {
 public:
  engine::GameObject* edges = nullptr;          // child "Edges": the solid parts
  engine::GameObject* nearDetectors = nullptr;  // child "NearDetectors"

  void awake() override;
  void Collision() override;
  void restoreAtCheckpoint() override;

 private:
  void hide();
  bool revealedBeforeHit_ = false;
};

}  // namespace teko
