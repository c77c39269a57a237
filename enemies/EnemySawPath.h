#pragma once
// Saws running along a path drawn in the map (a polyline or polygon object): the path's nodes
// are its children tagged "PathPosition" (made from the drawn points), drawn as a chain of
// segment pictures, and the moved objects (saws made at the drawn points listed in `saws`) travel
// from node to node at `movementSpeed` units a second. With `connectLastNodes` (a polygon) they
// go round, the loop closing on the path object itself; without (a polyline) they go to the last
// node and back. A saw standing on the last node of an open path starts backwards.
#include <string>
#include <vector>

#include "core/level/LevelObjectData.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
}

namespace teko {

class EnemySawPath : public engine::Component, public LevelConfigurable {
 public:
  static constexpr float kOnNodeSquared = 1e-10f;
  static constexpr float kSegmentWidth = 0.5f;

  std::string sawPath = "SawPathSegment";  // template of one segment picture
  std::string sawTemplate = "Saw";         // what the map's `saws` makes at its points
  float movementSpeed = 2;
  std::vector<engine::GameObject*> movedObjects;
  bool connectLastNodes = true;
  std::vector<int> lastMovedPathIndexes;
  std::vector<bool> moveForwards;
  std::vector<engine::Vec3> listOfPathes;
  engine::Vec2 initPosition, lastPosition, currentPosition;

  void start() override;
  void configureFromLevel(const LevelObjectData& data) override;

  void moveObjectsOnPath(size_t i);

 private:
  void getChildren();
  void drawPathes();
};

}  // namespace teko
