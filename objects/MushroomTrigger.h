#pragma once
// The mushroom's trigger child: as wide as the mushroom's box and 0.8 of its height, it hands
// every entering collider to the mushroom, and takes the mushroom with it when it goes.
#include "platform/Component.h"

namespace teko {

class MushroomBonus;

class MushroomTrigger : public engine::Component {
 public:
  static constexpr float kHeightShare = 0.8f;
  MushroomBonus* parent = nullptr;

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onDestroy() override;
};

}  // namespace teko
