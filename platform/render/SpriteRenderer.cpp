/*
 * Computes a sprite's bounds and issues its draw calls. Simple mode passes the whole sprite and
 * the object's matrix to the DrawContext. Tiled mode reduces the area to an axis-aligned world
 * rectangle, finds the range of cells that overlaps the view and draws each one, cutting those
 * that stick out at the top or right. transformRect is also what Tilemap uses for its bounds and
 * view culling.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"

namespace engine {

Rect transformRect(const Affine& m, Rect r) {
  Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.x, r.yMax()}),
               m.apply({r.xMax(), r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  if (drawMode == SpriteDrawMode::Tiled)
    return {-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y, size.x, size.y};
  Rect b = sprite_->bounds();
  // Mirroring about the pivot turns the right edge into the left one: a box from -0.25 to 0.75
  // becomes -0.75 to 0.25.
  if (flipX) b.x = -b.xMax();
  if (flipY) b.y = -b.yMax();
  return b;
}

Rect SpriteRenderer::worldBounds() const {
  if (!sprite_) {
    Vec2 p = gameObject().position().xy();
    return {p.x, p.y, 0, 0};
  }
  return transformRect(gameObject().worldMatrix(), localBounds());
}

void SpriteRenderer::draw(DrawContext& ctx) {
  if (!sprite_) return;
  Affine m = gameObject().worldMatrix();
  Vec2 smooth = ctx.offsetFor(gameObject());
  // Added to a local copy of the matrix, so the object's own pose and worldBounds do not include
  // this offset.
  m.tx += smooth.x;
  m.ty += smooth.y;
  if (drawMode == SpriteDrawMode::Simple) {
    ctx.drawSprite(*sprite_, m, color_, flipX, flipY);
    return;
  }
  // Tiled: repeat whole cells from the area's lower-left corner, cutting the last row and column.
  // Drawn axis-aligned (rotation is ignored): tiled areas are backgrounds, strips and platforms.
  Vec2 cell = sprite_->size();
  if (cell.x <= 0 || cell.y <= 0 || size.x <= 0 || size.y <= 0) return;
  Rect area = transformRect(m, localBounds());
  Vec2 scale = m.scale();
  Vec2 step{cell.x * scale.x, cell.y * scale.y};
  // The step is a divisor below and sets the number of cells, so tiny steps would mean a huge loop
  // for cells under half a pixel.
  if (step.x * kPixelsPerUnit < 0.5f || step.y * kPixelsPerUnit < 0.5f) return;
  // The area rectangle no longer carries the matrix's mirroring, so it is folded in here; flipX on
  // a mirrored object cancels out.
  bool hflip = flipX != m.mirrored();
  // Only the cells in view.
  int ix0 = std::max(0, static_cast<int>(std::floor((ctx.view.x - area.x) / step.x)));
  int iy0 = std::max(0, static_cast<int>(std::floor((ctx.view.y - area.y) / step.y)));
  // Rounded up to include a partly filled last cell: an area 5 wide with step 2 gives 3 cells, the
  // last only 1 wide and showing half the sprite's columns.
  int ix1 = static_cast<int>(std::ceil((std::min(area.xMax(), ctx.view.xMax()) - area.x) / step.x));
  int iy1 = static_cast<int>(std::ceil((std::min(area.yMax(), ctx.view.yMax()) - area.y) / step.y));
  for (int iy = iy0; iy < iy1; ++iy) {
    float y = area.y + iy * step.y;
    float hh = std::min(step.y, area.yMax() - y);
    int sh = std::clamp(static_cast<int>(std::lround(sprite_->h * hh / step.y)), 0, sprite_->h);
    for (int ix = ix0; ix < ix1; ++ix) {
      float x = area.x + ix * step.x;
      float ww = std::min(step.x, area.xMax() - x);
      int sw = std::clamp(static_cast<int>(std::lround(sprite_->w * ww / step.x)), 0, sprite_->w);
      // A cut cell keeps the left / bottom part of the sprite (the right part when mirrored).
      int sx = hflip ? sprite_->x + sprite_->w - sw : sprite_->x;
      // Texture rows run downwards, so the bottom part starts sh rows above the cell's end: for a
      // 16 pixel cell with sh 8, at row 8.
      int sy = flipY ? sprite_->y : sprite_->y + sprite_->h - sh;
      ctx.drawSpritePart(*sprite_, sx, sy, sw, sh, {x, y, ww, hh}, color_, hflip, flipY);
    }
  }
}

}  // namespace engine
