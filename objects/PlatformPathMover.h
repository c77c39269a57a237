#pragma once
// Moves its object along the path drawn for it in the map (a polyline or polygon object) at
// `speed` units a second: round a polygon for ever, or back and forth along a polyline. It waits
// until it comes within 0.75 camera widths of the camera, as the other moving platforms do.
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class PlatformPathMover : public engine::Component, public LevelConfigurable {
 public:
  float speed = 3;
  bool loop = false;                // round the path; else back and forth
  std::vector<engine::Vec2> nodes;  // world points, the first where the object starts

  void awake() override;
  void update() override;
  void configureFromLevel(const LevelObjectData& data) override;

 private:
  void next();
  size_t index_ = 0;
  bool forwards_ = true;
  bool started_ = false;
};

}  // namespace teko
