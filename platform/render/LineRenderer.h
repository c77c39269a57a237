#pragma once
// A polyline of constant width (ropes, chains, laser beams).
#include <vector>

#include "platform/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;  // false: points are in the object's local space
  bool loop = false;
  float width = 0.125f;  // world units
  Color startColor = Color::white();
  Color endColor = Color::white();

  void setPositions(std::vector<Vec2> p) { points = std::move(p); }
  Rect worldBounds() const override;
  void draw(DrawContext& context) override;

 private:
  std::vector<Vec2> worldPoints() const;
};

}  // namespace engine
