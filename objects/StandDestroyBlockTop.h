#pragma once
// The area on top of a crumbling block: the hero's feet entering and leaving it are handed to the
// block on its parent.
#include "platform/Component.h"

namespace teko {

class StandDestroyBlock;

class StandDestroyBlockTop : public engine::Component {
 public:
  StandDestroyBlock* parent = nullptr;

  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace teko
