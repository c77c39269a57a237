/*
 * Records a frame's drawing and later plays it back through SDL. Geometry batches share one vertex
 * and one index array, and their commands hold only offsets and counts into them, so all three
 * containers are cleared together. Before playback a list can be compared with another, and its
 * opening clear dropped when the copies right after it hide it. Playback keeps the recorded order,
 * because blending and clipping depend on what came before.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::addGeometry(const SDL_Vertex* vertices, size_t count, const int* indices,
                           size_t indexCount) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Geometry;
  // The offsets must be taken before the inserts below. Indices stay relative to their batch: with
  // 4 vertices already stored, a new quad gets firstVertex 4 and still uses indices 0 to 3.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(count);
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indexCount);
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  commands_.push_back(c);
}

namespace {
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

bool DrawList::operator==(const DrawList& o) const {
  // Equal sizes also keep the loop below within the other list's vertices.
  if (commands_ != o.commands_ || indices_ != o.indices_ || vertices_.size() != o.vertices_.size())
    return false;
  for (size_t i = 0; i < vertices_.size(); ++i)
    if (!sameVertex(vertices_[i], o.vertices_[i])) return false;
  return true;
}

void DrawList::dropCoveredClear(int w, int h) {
  // Bounds the work below: 8 rectangles give at most 18 edges per axis, so 17 x 17 cells with up
  // to 8 tests each.
  constexpr size_t kMaxRects = 8;
  if (commands_.empty() || commands_[0].kind != DrawCommand::Kind::Clear) return;
  std::vector<std::array<float, 4>> rects;  // x0, y0, x1, y1 within the view
  for (size_t i = 1; i < commands_.size() && rects.size() < kMaxRects; ++i) {
    const DrawCommand& c = commands_[i];
    bool solid = c.kind == DrawCommand::Kind::Copy && c.opaque && c.color[3] == 255 &&
                 (!c.transformed || c.angle == 0);
    // A blended or turned copy, or another kind of command, may need the cleared pixels under it,
    // so nothing from here on counts as cover.
    if (!solid) break;
    // A copy wholly outside the view gets its far edge before its near one and so contains no cell
    // centre.
    rects.push_back({std::max(0.f, c.dst[0]), std::max(0.f, c.dst[1]),
                     std::min(static_cast<float>(w), c.dst[0] + c.dst[2]),
                     std::min(static_cast<float>(h), c.dst[1] + c.dst[3])});
  }
  if (rects.empty()) return;
  // The rectangles' edges cut the view into cells; each cell must lie in one of them.
  std::vector<float> xs{0, static_cast<float>(w)}, ys{0, static_cast<float>(h)};
  for (auto& r : rects) {
    xs.insert(xs.end(), {r[0], r[2]});
    ys.insert(ys.end(), {r[1], r[3]});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      // No rectangle edge runs through the inside of a cell, so its centre answers for all of it.
      // With w = 640 and copies spanning 0 to 400 and 400 to 640, the centres tested are 200 and
      // 520.
      float cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1] || cx < 0 || cy < 0 || cx > w || cy > h)
        continue;
      bool in = std::any_of(rects.begin(), rects.end(), [&](const auto& r) {
        return cx >= r[0] && cx <= r[2] && cy >= r[1] && cy <= r[3];
      });
      if (!in) return;
    }
  // Geometry offsets point into the vertex and index arrays, not the command list, so they stay
  // valid.
  commands_.erase(commands_.begin());
}

void DrawList::replay(SDL_Renderer* renderer) const {
  for (const DrawCommand& c : commands_) {
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderClear(renderer);
        break;
      case DrawCommand::Kind::Copy: {
        // Tint, alpha and blend mode stay on the texture between draws, so each copy sets all
        // three afresh.
        SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
        SDL_SetTextureAlphaMod(c.texture, c.color[3]);
        // A turn other than a quarter has see-through corners, so it blends.
        bool copyOnly = c.opaque && c.color[3] == 255 && std::fmod(c.angle, 90.f) == 0;
        SDL_SetTextureBlendMode(c.texture, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        if (!c.transformed) {
          SDL_RenderCopyF(renderer, c.texture, &src, &dst);
        } else {
          SDL_FPoint center{c.center[0], c.center[1]};
          SDL_RenderCopyExF(renderer, c.texture, &src, &dst, c.angle,
                            c.hasCenter ? &center : nullptr, static_cast<SDL_RendererFlip>(c.flip));
        }
        break;
      }
      case DrawCommand::Kind::Fill: {
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderFillRectF(renderer, &dst);
        break;
      }
      case DrawCommand::Kind::Geometry:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), indices_.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        break;
      case DrawCommand::Kind::Clip:
        // A clip stays set on the renderer until the next Clip command; a negative width lifts it.
        if (c.src[2] < 0) {
          SDL_RenderSetClipRect(renderer, nullptr);
        } else {
          SDL_Rect r{c.src[0], c.src[1], c.src[2], c.src[3]};
          SDL_RenderSetClipRect(renderer, &r);
        }
        break;
    }
  }
}

}  // namespace engine
