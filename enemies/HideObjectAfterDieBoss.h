#pragma once
// Switches an object of a boss's scene off (`objectTohide`) the first frame the boss is dead.
#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class HideObjectAfterDieBoss : public engine::Component, public LevelConfigurable {
 public:
  ObjectLink objectTohide;
  SceneLink<EnemyControllerBase> baseScript;  // the boss ("boss" in the map)
  bool hideDone = false;

  void configureFromLevel(const LevelObjectData& data) override;
  void update() override;

 private:
  bool linked_ = false;
};

}  // namespace teko
