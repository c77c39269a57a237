#pragma once
// The checkpoint post's fit to its place in the level: the trigger takes the level object's box
// and the post stands on the box's bottom edge. What the post does when reached is the hero's
// (its trigger goes off, its animator plays "Checkpoint").
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class CheckpointPost : public engine::Component, public LevelConfigurable {
 public:
  void configureFromLevel(const LevelObjectData& data) override;
};

}  // namespace teko
