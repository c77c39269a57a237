#pragma once
// A whirl of bubbles under water (trigger tag "BubblesWhirl"): the hero inside is not pulled down
// (its physics step reads the tag) and is carried up at `liftSpeed`. Its placeholder picture is
// switched off; the whirl shows as a column of rising bubbles.
#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class BubblesWhirl : public engine::Component, public LevelConfigurable {
 public:
  float liftSpeed = 9.f;

  // Level: "liftSpeed" (float); the object's box sizes the whirl.
  void configureFromLevel(const LevelObjectData& data) override;
  void start() override;
  void onTriggerStay(engine::Collider2D& other) override;
};

}  // namespace teko
