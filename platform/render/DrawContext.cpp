/*
 * Turns sprites, tiles, triangles, rectangles and canvas quads into commands added to a draw list.
 * A textured call drops out early when nothing would show, has its texture uploaded, maps its
 * rectangle to view pixels with y pointing down, and fills a command through copy; transform adds
 * rotation and flips where needed. Matrices are taken apart into position, scale, angle and
 * mirroring, because a command holds a rectangle, an angle and flip flags.
 */
#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
// Clamping first keeps out-of-range colours from wrapping round in the byte; 0.5 becomes 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// A copy of a texture cell, tinted; `angle` and `flip` make it a transformed copy.
DrawCommand copy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.texture = texture.texture;
  c.pixels = texture.pixels;
  c.textureVersion = texture.version;
  // An atlas or tile set is see-through in places; many of its cells are not.
  c.opaque = opaqueCell(texture, src.x, src.y, src.w, src.h);
  c.color = {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
  c.src = {src.x, src.y, src.w, src.h};
  c.dst = {dst.x, dst.y, dst.w, dst.h};
  return c;
}
void transform(DrawCommand& c, double angle, const SDL_FPoint* center, int flip) {
  c.transformed = true;
  c.angle = static_cast<float>(angle);
  c.flip = static_cast<uint8_t>(flip);
  if (center) {
    c.hasCenter = true;
    c.center = {center->x, center->y};
  }
}

// Whole pixels keep pixel art crisp and stop neighbouring tiles from opening seams.
float snap(float v) { return std::floor(v + 0.5f); }
}  // namespace

void DrawContext::drawSprite(const Sprite& sprite, const Affine& m, Color color, bool flipX,
                             bool flipY) {
  // Testing before the upload spares a fully transparent sprite the cost of one.
  if (color.a <= 0 || !sprite.texture) return;
  if (!upload(*sprite.texture, renderer)) return;
  Vec2 scale = m.scale();
  bool mirror = m.mirrored();
  float angle = m.rotationDegrees();
  // A mirrored matrix and flipX cancel each other out, so only one of the two flips the picture.
  bool hflip = flipX != mirror;
  // A flip mirrors the cell about the pivot, not about its own middle: a span from -0.25 to 0.75
  // becomes -0.75 to 0.25, so the new low edge is the old high one negated.
  Rect b = sprite.bounds();
  // The drawn cell around the pivot, mirrored by the flips.
  float xMin = hflip ? -b.xMax() : b.x;
  float yMin = flipY ? -b.yMax() : b.y;
  float ppu = kPixelsPerUnit;
  Vec2 pivot = toPixels({m.tx, m.ty});
  // Only the pivot is snapped; the offset and size keep their fractions, so the cell's place
  // relative to the pivot stays exact under scaling.
  pivot = {snap(pivot.x), snap(pivot.y)};
  float w = b.w * scale.x * ppu, h = b.h * scale.y * ppu;
  // The top edge is the cell's highest y, subtracted because view y points down: at 16 pixels per
  // unit, a cell reaching 1 unit above the pivot starts 16 pixels above it.
  SDL_FRect dst{pivot.x + xMin * scale.x * ppu, pivot.y - (yMin + b.h) * scale.y * ppu, w, h};
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  int flip = (hflip ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  DrawCommand c = copy(*sprite.texture, src, dst, color);
  if (std::fabs(angle) >= 0.01f || flip != 0) {
    // The turning point is given relative to the rectangle's top left corner.
    SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
    // The world turns counter-clockwise with y up; the view's y points down.
    transform(c, -angle, &center, flip);
  }
  list->add(c);
}

void DrawContext::drawSpritePart(const Sprite& sprite, int sx, int sy, int sw, int sh, Rect r,
                                 Color color, bool flipX, bool flipY) {
  if (color.a <= 0 || !sprite.texture || sw <= 0 || sh <= 0) return;
  if (!upload(*sprite.texture, renderer)) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  Vec2 br = toPixels({r.xMax(), r.y});
  // Both edges are snapped and the size is taken from them, so neighbours sharing an edge meet on
  // the same pixel. Edges at 10.4 and 20.6 give 10 and 21, a width of 11, and the next tile starts
  // at 21.
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(br.x) - snap(tl.x), snap(br.y) - snap(tl.y)};
  SDL_Rect src{sx, sy, sw, sh};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  DrawCommand c = copy(*sprite.texture, src, dst, color);
  if (flip != 0) transform(c, 0, nullptr, flip);
  list->add(c);
}

void DrawContext::drawTile(const Sprite& sprite, Rect r, Color color, bool flipX, bool flipY,
                           bool quarterTurn) {
  if (!quarterTurn) {
    drawSpritePart(sprite, sprite.x, sprite.y, sprite.w, sprite.h, r, color, flipX, flipY);
    return;
  }
  if (color.a <= 0 || !sprite.texture) return;
  if (!upload(*sprite.texture, renderer)) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  Vec2 br = toPixels({r.xMax(), r.y});
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(br.x) - snap(tl.x), snap(br.y) - snap(tl.y)};
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  DrawCommand c = copy(*sprite.texture, src, dst, color);
  // No centre is passed, unlike in drawSprite, since a tile turns within its own cell and has no
  // pivot to keep.
  transform(c, 90, nullptr, flip);
  list->add(c);
}

// Points are in world units and stay unsnapped, so slanted edges move smoothly. colors must hold
// one entry per point.
void DrawContext::drawTriangles(const Vec2* points, const Color* colors, size_t count,
                                const int* indices, size_t indexCount) {
  if (count == 0 || indexCount < 3) return;
  std::vector<SDL_Vertex> v(count);
  for (size_t i = 0; i < count; ++i) {
    Vec2 p = toPixels(points[i]);
    v[i].position = {p.x, p.y};
    v[i].color = sdlColor(colors[i]);
    v[i].tex_coord = {0, 0};
  }
  list->addGeometry(v.data(), count, indices, indexCount);
}

void DrawContext::fillRect(Rect r, Color c) {
  if (c.a <= 0) return;
  Vec2 tl = toPixels({r.x, r.yMax()});
  // Here the size is rounded by itself rather than taken from snapped edges, so a rectangle keeps
  // the same pixel size wherever it moves.
  SDL_FRect dst{snap(tl.x), snap(tl.y), snap(r.w * kPixelsPerUnit), snap(r.h * kPixelsPerUnit)};
  SDL_Color s = sdlColor(c);
  DrawCommand f;
  f.kind = DrawCommand::Kind::Fill;
  f.color = {s.r, s.g, s.b, s.a};
  f.dst = {dst.x, dst.y, dst.w, dst.h};
  list->add(f);
}

void DrawContext::clip(const int* box) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clip;
  // A null box is written with a size of -1 by -1, which keeps it distinct from an empty box of 0
  // by 0.
  c.src =
      box ? std::array<int, 4>{box[0], box[1], box[2], box[3]} : std::array<int, 4>{0, 0, -1, -1};
  list->add(c);
}

void DrawContext::drawCanvasQuad(Texture* texture, int sx, int sy, int sw, int sh, const Affine& m,
                                 Rect local, Color color) {
  if (color.a <= 0 || !texture || local.w <= 0 || local.h <= 0) return;
  if (!upload(*texture, renderer)) return;
  Vec2 scale = m.scale();
  float angle = m.rotationDegrees();
  bool mirror = m.mirrored();
  // The pivot (local origin) in view pixels; the rectangle hangs around it.
  Vec2 o = canvasToPixels({m.tx, m.ty});
  float xMin = mirror ? -local.xMax() : local.x;
  // Unlike in drawSprite, the local rectangle is scaled by the matrix alone, with no
  // pixels-per-unit factor.
  SDL_FRect dst{o.x + xMin * scale.x, o.y - local.yMax() * scale.y, local.w * scale.x,
                local.h * scale.y};
  // Only an upright quad is snapped; a turned one has no edges along the pixel grid, and rounding
  // would make it jitter as it moves.
  if (std::fabs(angle) < 0.01f) {
    dst.x = snap(dst.x);
    dst.y = snap(dst.y);
    dst.w = snap(dst.w);
    dst.h = snap(dst.h);
  }
  SDL_Rect src{sx, sy, sw, sh};
  DrawCommand c = copy(*texture, src, dst, color);
  if (std::fabs(angle) >= 0.01f || mirror) {
    // Measured after the snapping, so the turning point stays on the unrounded origin.
    SDL_FPoint center{o.x - dst.x, o.y - dst.y};
    transform(c, -angle, &center, mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  list->add(c);
  // stats is optional, and quads rejected above are not counted.
  if (stats) ++stats->widgets;
}

}  // namespace engine
