#pragma once
// A fish: its enemy swims it (walking without gravity) and it turns where something stops it. It
// stays in its water: leaving the last
// trigger tagged "Water" it has been in turns it back. It is gone once it swims within 4 units of
// where a bonus area's exit lies.
#include "platform/Component.h"

namespace teko {

class EnemyControllerBase;

class EnemyFish : public engine::Component {
 public:
  static constexpr float kBonusExitMargin = 4;

  EnemyControllerBase* baseScript = nullptr;
  bool started = false;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
  int waterContacts() const { return waterContacts_; }

 private:
  int waterContacts_ = 0;
};

}  // namespace teko
