#pragma once
// A dynamic mesh of coloured triangles in the object's local space (the water surface). Change
// the vertices whenever needed; the mesh is drawn as it is at the end of the frame.
#include <vector>

#include "platform/Tween.h"
#include "platform/render/Renderable.h"

namespace engine {

struct Mesh {
  std::vector<Vec2> vertices;
  std::vector<Color> colors;   // one per vertex; missing entries are white
  std::vector<int> triangles;  // three vertex indices per triangle
  void clear() {
    vertices.clear();
    colors.clear();
    triangles.clear();
  }
};

class MeshRenderer : public Renderable, public ColorTarget {
 public:
  Mesh mesh;
  // Multiplies every vertex colour.
  Color color() const override { return tint_; }
  void setColor(Color c) override { tint_ = c; }

  Rect worldBounds() const override;
  void draw(DrawContext& context) override;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
