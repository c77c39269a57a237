#pragma once
// A portal: touching it (tag "Portal") carries the hero to the object `moveToPosition` marks,
// with the bonus area description of the BonusEnterObject on the same object.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class Portal : public engine::Component, public LevelConfigurable {
 public:
  engine::GameObject* moveToPosition = nullptr;

  // Level property "moveToPosition": the object marking the exit point.
  void configureFromLevel(const LevelObjectData& data) override;
};

}  // namespace teko
