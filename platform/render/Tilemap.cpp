/*
 * Stores a grid of tile ids with optional flip flags, and derives bounds, collision shapes and
 * draw calls from it. Cells lie row by row in one vector, with row 0 at the bottom, and cell (x,
 * y) is at y * width_ + x. flips_ is either empty, meaning nothing is flipped, or exactly as long
 * as cells_; the methods that read or write it rely on that. Drawing transforms the view into
 * local units and visits only the cells in that range, while collisionGrid converts the whole
 * grid.
 */
#include "platform/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/DrawContext.h"

namespace engine {
namespace {
// Grids larger than this are refused (a broken map file must not eat the memory).
constexpr long long kMaxCells = 16'000'000;

// Relies on the slope values being contiguous in the TileShape enum; a shape inserted between
// these two would count as a slope.
bool isSlope(TileShape s) { return s >= TileShape::Slope45Up && s <= TileShape::Slope22DownLow; }

TileShape flippedShape(TileShape s, uint8_t flags) {
  if (!flags || !isSlope(s)) return s;
  // Slopes upside down or on their side have no shape of their own: the whole cell is solid.
  if (flags & (kTileFlipY | kTileFlipDiagonal)) return TileShape::Solid;
  // Only a left-right mirror is left here: a rising slope becomes a falling one, and its low or
  // high half stays the same.
  switch (s) {
    case TileShape::Slope45Up:
      return TileShape::Slope45Down;
    case TileShape::Slope45Down:
      return TileShape::Slope45Up;
    case TileShape::Slope22UpLow:
      return TileShape::Slope22DownLow;
    case TileShape::Slope22UpHigh:
      return TileShape::Slope22DownHigh;
    case TileShape::Slope22DownHigh:
      return TileShape::Slope22UpHigh;
    case TileShape::Slope22DownLow:
      return TileShape::Slope22UpLow;
    default:
      return s;
  }
}
}  // namespace

void Tilemap::resize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // The product is taken as long long because two large int sizes would overflow before the
  // comparison.
  if (static_cast<long long>(width) * height > kMaxCells) {
    log::warn("tilemap: ", width, "x", height, " is too large; left empty");
    width = height = 0;
  }
  std::vector<int> next(static_cast<size_t>(width) * height, kNoTile);
  // Stays empty if no cell was ever flipped, so such maps need no memory for flags.
  std::vector<uint8_t> nextFlips(flips_.empty() ? 0 : next.size(), 0);
  for (int y = 0; y < std::min(height, height_); ++y)
    for (int x = 0; x < std::min(width, width_); ++x) {
      // The index of a cell depends on the width, so cells are copied one by one: (1, 2) moves
      // from 9 to 13 when the width goes from 4 to 6. Cells outside the new size are lost and new
      // ones are empty.
      size_t from = static_cast<size_t>(y) * width_ + x, to = static_cast<size_t>(y) * width + x;
      next[to] = cells_[from];
      if (!flips_.empty()) nextFlips[to] = flips_[from];
    }
  cells_.swap(next);
  flips_.swap(nextFlips);
  width_ = width;
  height_ = height;
}

int Tilemap::tile(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoTile;
  return cells_[static_cast<size_t>(y) * width_ + x];
}

void Tilemap::setTile(int x, int y, int id) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // All negative ids become kNoTile, so other code can test for an empty cell with one comparison.
  // There is no upper check here; draw skips ids the tile set does not have.
  cells_[static_cast<size_t>(y) * width_ + x] = id < 0 ? kNoTile : id;
}

uint8_t Tilemap::tileFlip(int x, int y) const {
  if (flips_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return flips_[static_cast<size_t>(y) * width_ + x];
}

void Tilemap::setTileFlip(int x, int y, uint8_t flags) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  flags &= kTileFlipX | kTileFlipY | kTileFlipDiagonal;
  if (flips_.empty()) {
    // Clearing a flag on a map without flips must not allocate the vector.
    if (!flags) return;
    flips_.assign(cells_.size(), 0);
  }
  flips_[static_cast<size_t>(y) * width_ + x] = flags;
}

void Tilemap::setTileFlips(const std::vector<uint8_t>& flags, bool topRowFirst) {
  for (int row = 0; row < height_; ++row) {
    // Row 0 is the lowest, so data listed from the top is turned over: with height 3, input row 0
    // goes to y 2.
    int y = topRowFirst ? height_ - 1 - row : row;
    for (int x = 0; x < width_; ++x) {
      size_t i = static_cast<size_t>(row) * width_ + x;
      // A list that is too short clears the flags of the remaining cells.
      setTileFlip(x, y, i < flags.size() ? flags[i] : 0);
    }
  }
}

void Tilemap::setTiles(int width, int height, const std::vector<int>& ids, bool topRowFirst) {
  // Emptied first so that resize carries nothing over from the old grid. This also drops all
  // flips, so setTileFlips has to be called after setTiles.
  cells_.clear();
  flips_.clear();
  width_ = height_ = 0;
  resize(width, height);
  for (int row = 0; row < height_; ++row) {
    int y = topRowFirst ? height_ - 1 - row : row;
    for (int x = 0; x < width_; ++x) {
      size_t i = static_cast<size_t>(row) * width_ + x;
      setTile(x, y, i < ids.size() ? ids[i] : kNoTile);
    }
  }
}

bool Tilemap::cellAt(Vec2 local, int& x, int& y) const {
  // floor rather than a plain cast, which would round -0.5 to cell 0 instead of -1. x and y are
  // written even when the result is false.
  x = static_cast<int>(std::floor((local.x - origin.x) / cellSize));
  y = static_cast<int>(std::floor((local.y - origin.y) / cellSize));
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Rect Tilemap::localBounds() const {
  // Without a set bounds_, every call scans the whole grid.
  if (bounds_) return *bounds_;
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (cells_[static_cast<size_t>(y) * width_ + x] != kNoTile) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 when no tile was found, giving an empty rectangle at the origin. Otherwise both
  // ends are included: tiles in columns 2 to 4 with cell size 2 span 3 * 2 = 6 units.
  if (x1 < 0) return {origin.x, origin.y, 0, 0};
  return {origin.x + x0 * cellSize, origin.y + y0 * cellSize, (x1 - x0 + 1) * cellSize,
          (y1 - y0 + 1) * cellSize};
}

TileGrid Tilemap::collisionGrid() const {
  TileGrid g;
  g.width = width_;
  g.height = height_;
  g.cellSize = cellSize;
  g.originX = origin.x;
  g.originY = origin.y;
  g.cells.resize(cells_.size(), TileShape::None);
  // Without a tile set every cell stays None, so the map collides nowhere.
  if (tileSet_)
    for (size_t i = 0; i < cells_.size(); ++i)
      g.cells[i] = flippedShape(tileSet_->shape(cells_[i]), flips_.empty() ? 0 : flips_[i]);
  return g;
}

Rect Tilemap::worldBounds() const {
  // Takes the full grid, empty cells included, which avoids the scan in localBounds but can give a
  // larger rectangle.
  Rect all{origin.x, origin.y, width_ * cellSize, height_ * cellSize};
  return transformRect(gameObject().worldMatrix(), all);
}

void Tilemap::draw(DrawContext& ctx) {
  if (!tileSet_ || width_ == 0 || height_ == 0 || color_.a <= 0) return;
  const Affine& m = gameObject().worldMatrix();
  // The view in local units gives the range of cells to draw.
  Rect local = transformRect(m.inverse(), ctx.view);
  // Under rotation the local rectangle encloses the turned view, so some cells outside it may be
  // visited but none inside is missed. The clamps keep the indices within the grid, and a view
  // beside the map gives an empty range.
  int x0 = std::max(0, static_cast<int>(std::floor((local.x - origin.x) / cellSize)));
  int y0 = std::max(0, static_cast<int>(std::floor((local.y - origin.y) / cellSize)));
  int x1 = std::min(width_ - 1, static_cast<int>(std::floor((local.xMax() - origin.x) / cellSize)));
  int y1 =
      std::min(height_ - 1, static_cast<int>(std::floor((local.yMax() - origin.y) / cellSize)));
  // True for a matrix that only moves and scales by positive factors; a cell is then a plain
  // rectangle and needs no matrix of its own.
  bool simple = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int id = cells_[static_cast<size_t>(y) * width_ + x];
      if (id == kNoTile) continue;
      const Sprite* s = tileSet_->tile(id);
      if (!s) continue;
      Vec2 c = cellOrigin(x, y);
      uint8_t flip = flips_.empty() ? 0 : flips_[static_cast<size_t>(y) * width_ + x];
      if (flip && simple) {
        Rect r{m.a * c.x + m.tx, m.d * c.y + m.ty, cellSize * m.a, cellSize * m.d};
        // Diagonal = mirror in y, then a quarter turn clockwise; the later mirrors swap axes.
        bool d = flip & kTileFlipDiagonal, fx = flip & kTileFlipX, fy = flip & kTileFlipY;
        // The turn makes the later x mirror act on the sprite's y axis and the reverse, hence the
        // swap. The diagonal flag alone passes false, true, true; with the x flag added the two y
        // mirrors cancel, leaving false, false, true, a plain quarter turn.
        ctx.drawTile(*s, r, color_, d ? fy : fx, d ? !fx : fy, d);
      } else if (simple) {
        Rect r{m.a * c.x + m.tx, m.d * c.y + m.ty, cellSize * m.a, cellSize * m.d};
        ctx.drawSpritePart(*s, s->x, s->y, s->w, s->h, r, color_, false, false);
      } else {
        // Scales the sprite to the cell: tile sprites are 2 units wide, so a cell size of 1 gives
        // 0.5. Their pivot is the lower-left corner, so the cell's origin can serve directly as
        // the translation.
        float k = cellSize / s->size().x;
        Affine cell = m * Affine{k, 0, 0, k, c.x, c.y};
        ctx.drawSprite(*s, cell, color_, false, false);
      }
      if (ctx.stats) ++ctx.stats->tiles;
    }
  }
}

}  // namespace engine
