#pragma once
// A group of traps that start together: the traps a map links from the group (object properties
// whose names begin with "trap": `trap`, `trap2`, ...) are its members. As soon as any member's
// enemy controller wakes, every member is switched on (a hidden one too) and marked started, even
// those far off screen.
#include <cstdint>
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace teko {

class EnemyTrapGrouped : public engine::Component, public LevelConfigurable {
 public:
  bool started = false;

  void update() override;
  void configureFromLevel(const LevelObjectData& data) override;

  void addMember(engine::GameObject& trap);

 private:
  std::vector<uint64_t> members_;
};

}  // namespace teko
