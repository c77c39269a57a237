/*
 * Turns a polyline into separate coloured quads in world space, one per segment, with no joining
 * piece at the corners. Bounds and drawing both start from the same converted points.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"

namespace engine {

std::vector<Vec2> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec2> out;
  out.reserve(points.size());
  const Affine& m = gameObject().worldMatrix();
  for (Vec2 p : points) out.push_back(m.apply(p));
  return out;
}

Rect LineRenderer::worldBounds() const {
  auto pts = worldPoints();
  if (pts.empty()) {
    Vec2 p = gameObject().position().xy();
    return {p.x, p.y, 0, 0};
  }
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Quad corners lie half a width from their point, so this margin holds them at any angle.
  float h = width / 2;
  return {x0 - h, y0 - h, x1 - x0 + width, y1 - y0 + width};
}

void LineRenderer::draw(DrawContext& ctx) {
  auto pts = worldPoints();
  // Closing needs three points; with two it would only draw the same segment again backwards.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2 || width <= 0) return;
  // One quad per segment; colours run from start to end along the points.
  std::vector<Vec2> v;
  std::vector<Color> c;
  std::vector<int> idx;
  float half = width / 2;
  size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    Vec2 d = (pts[i + 1] - pts[i]).normalized();
    // Repeated points give no direction to build a quad on. The skipped segment still counts in
    // the colour steps.
    if (d == Vec2{}) continue;
    Vec2 nrm{-d.y * half, d.x * half};
    // Colour follows the point index, not the length: a closed triangle has n = 4, so its corners
    // get 0, 1/3, 2/3 and 1.
    Color c0 = lerp(startColor, endColor, static_cast<float>(i) / (n - 1));
    Color c1 = lerp(startColor, endColor, static_cast<float>(i + 1) / (n - 1));
    int base = static_cast<int>(v.size());
    v.insert(v.end(), {pts[i] + nrm, pts[i] - nrm, pts[i + 1] - nrm, pts[i + 1] + nrm});
    c.insert(c.end(), {c0, c0, c1, c1});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  ctx.drawTriangles(v.data(), c.data(), v.size(), idx.data(), idx.size());
}

}  // namespace engine
