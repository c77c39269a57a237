#pragma once
// The controller of an exploding group (map template "ExplodingObstaclePushButton"): its
// explodeBlocks blows up every block of the group one after another, `delay` seconds apart
// (0.05), in random order, the first at once. A group goes off once: a button pressed again does
// nothing. The group is the controller's children tagged "ExplodingObstacleBlock"; placed in a
// map, the blocks of the controller's own object layer. The push button (or anything else) calls
// it by the operation name "explodeBlocks".
// Map property: `delay` (float seconds).
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace teko {

class ExplodingObstacle;

class ExplodingObstaclePushButton : public engine::Component, public LevelConfigurable {
 public:
  std::vector<ExplodingObstacle*> blocks;
  std::vector<int> blocksIndexList;
  float delay = 0.05f;

  void configureFromLevel(const LevelObjectData& data) override;
  void awake() override;
  void explodeBlocks();
  bool fired() const { return fired_; }

 private:
  void collect(engine::GameObject& holder);
  engine::Coroutine explodeAfter(ExplodingObstacle* block, float seconds);
  bool fired_ = false;
};

}  // namespace teko
