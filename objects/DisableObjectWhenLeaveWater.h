#pragma once
// Removes its object once it has left the last water trigger it was in (something that lives
// only in water).
#include "platform/Component.h"

namespace teko {

class DisableObjectWhenLeaveWater : public engine::Component {
 public:
  int contactsCount = 0;

  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
