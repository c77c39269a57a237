#pragma once
// The casting boss: at each of its enemy's shooting turns (its `shotStartEvent` "Move") it fades
// out, leaves a spell (`bulletTemplate`) 2 units under every other spot and one at
// `additionalSpellPos`, reappears at its next spot in turn and fades in. It cannot be hurt while
// gone.
#include <string>
#include <vector>

#include "core/SceneLink.h"
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class EnemyControllerBase;

class Boss_9 : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kSpellBelow = 2;

  EnemyControllerBase* baseScript = nullptr;
  float fadeTime = 0.5f;
  std::vector<ObjectLink> movePositions;
  std::vector<engine::Vec2> moverPositionVectors;
  int currentPosition = 0;
  std::string bulletTemplate;
  ObjectLink additionalSpellPos;
  engine::Vec2 additionalSpellPosition;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void start() override;
  void Move();
  void resetCurrentPos() { currentPosition = 0; }

 private:
  void fadeIn();
  bool hasAdditional_ = false;
};

}  // namespace teko
