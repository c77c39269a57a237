/*
 * Draws a mesh kept in local space by moving its vertices to world space and tinting their colours
 * afresh at each draw, so edits to the mesh need no notification.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"

namespace engine {

Rect MeshRenderer::worldBounds() const {
  if (mesh.vertices.empty()) {
    Vec2 p = gameObject().position().xy();
    return {p.x, p.y, 0, 0};
  }
  float x0 = mesh.vertices[0].x, x1 = x0, y0 = mesh.vertices[0].y, y1 = y0;
  for (Vec2 p : mesh.vertices) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The local box is transformed as a whole, so under rotation the result can be larger than the
  // mesh itself. Vertices that no triangle uses count too.
  return transformRect(gameObject().worldMatrix(), {x0, y0, x1 - x0, y1 - y0});
}

void MeshRenderer::draw(DrawContext& ctx) {
  size_t n = mesh.vertices.size();
  if (n < 3 || mesh.triangles.size() < 3 || tint_.a <= 0) return;
  const Affine& m = gameObject().worldMatrix();
  std::vector<Vec2> v(n);
  std::vector<Color> c(n);
  for (size_t i = 0; i < n; ++i) {
    v[i] = m.apply(mesh.vertices[i]);
    // The colour list may be shorter than the vertex list, so its size is checked for each vertex.
    Color k = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    c[i] = {k.r * tint_.r, k.g * tint_.g, k.b * tint_.b, k.a * tint_.a};
  }
  // Indices out of range would read past the vertices: drop whole triangles that have one.
  std::vector<int> idx;
  idx.reserve(mesh.triangles.size());
  // Leftover indices that form no full triangle are ignored: with 7 indices, t takes 0 and 3 and
  // the last index is unused.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    int a = mesh.triangles[t], b = mesh.triangles[t + 1], d = mesh.triangles[t + 2];
    int limit = static_cast<int>(n);
    if (a < 0 || b < 0 || d < 0 || a >= limit || b >= limit || d >= limit) continue;
    idx.insert(idx.end(), {a, b, d});
  }
  ctx.drawTriangles(v.data(), c.data(), n, idx.data(), idx.size());
}

}  // namespace engine
