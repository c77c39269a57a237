/*
 * Turns a grid of tile shapes into as few collider shapes as it can by merging neighbours. The
 * setters only change the data, drop the cache and call shapeChanged; the geometry is built on the
 * next call of shapes(), which then serves copies from the cache until a setter runs or the
 * trigger flag differs. For a solid collider, cellPolygon gives each tile's corners and outlines
 * joins them into loops, with one-way runs added as edges. For a trigger, rows of tiles grow into
 * boxes and slopes stay single polygons.
 */
#include "platform/physics/TilemapCollider2D.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/Log.h"

namespace engine {
namespace {

// Tile outlines are built on a grid of half tiles, where every corner of every tile shape lies.
struct P {
  int x, y;
  // Orders by x, then y, so that a corner can be a key in the map of outgoing segments.
  bool operator<(const P& o) const { return x < o.x || (x == o.x && y < o.y); }
  bool operator==(const P& o) const = default;
};

// Counter-clockwise corners of a tile's solid part, in half tiles from its lower-left corner.
std::vector<P> cellPolygon(TileShape s) {
  // Low and high halves of a 22 degree slope meet at height 1, so the pair climbs one tile over a
  // width of two.
  switch (s) {
    case TileShape::Slope45Up:
      return {{0, 0}, {2, 0}, {2, 2}};
    case TileShape::Slope45Down:
      return {{0, 0}, {2, 0}, {0, 2}};
    case TileShape::Slope22UpLow:
      return {{0, 0}, {2, 0}, {2, 1}};
    case TileShape::Slope22UpHigh:
      return {{0, 0}, {2, 0}, {2, 2}, {0, 1}};
    case TileShape::Slope22DownHigh:
      return {{0, 0}, {2, 0}, {2, 1}, {0, 2}};
    case TileShape::Slope22DownLow:
      return {{0, 0}, {2, 0}, {0, 1}};
    // Any other shape passed in counts as a full square.
    default:
      return {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  }
}

using Seg = std::array<int, 4>;  // x0, y0, x1, y1

// The outline of the union of cells: edges shared by two cells cancel, the rest link up into
// closed loops with the solid on their left.
std::vector<std::vector<P>> outlines(const std::vector<std::pair<P, TileShape>>& cells) {
  // Segments have a direction, and the set holds those not cancelled so far.
  std::set<Seg> segs;
  auto add = [&](P a, P b) {
    // Tiles run counter-clockwise, so two neighbours pass along a shared side in opposite
    // directions. A tile at (0, 0) adds (2, 0) to (2, 1); the one at (2, 0) brings (2, 1) to (2,
    // 0), which removes it.
    if (segs.erase(Seg{b.x, b.y, a.x, a.y})) return;
    segs.insert(Seg{a.x, a.y, b.x, b.y});
  };
  for (auto& [base, shape] : cells) {
    std::vector<P> poly = cellPolygon(shape);
    for (size_t i = 0; i < poly.size(); ++i) {
      P a{base.x + poly[i].x, base.y + poly[i].y};
      P b{base.x + poly[(i + 1) % poly.size()].x, base.y + poly[(i + 1) % poly.size()].y};
      if (a.x == b.x || a.y == b.y) {
        // Unit pieces, so that partly shared sides cancel where they overlap.
        int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
        // One of the two terms is zero, so this is the side's length in half tiles. The right side
        // of a low slope is one piece and cancels only the lower half of a full tile next to it.
        int n = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        for (int k = 0; k < n; ++k)
          add({a.x + dx * k, a.y + dy * k}, {a.x + dx * (k + 1), a.y + dy * (k + 1)});
      } else {
        // A slanted side runs through the inside of its tile, so no neighbour can share it and it
        // needs no cutting.
        add(a, b);
      }
    }
  }
  std::vector<Seg> list(segs.begin(), segs.end());
  // Finds the segments that start at a corner. There can be two where solids touch only
  // diagonally.
  std::map<P, std::vector<size_t>> outgoing;
  for (size_t i = 0; i < list.size(); ++i) outgoing[{list[i][0], list[i][1]}].push_back(i);
  std::vector<bool> used(list.size(), false);
  std::vector<std::vector<P>> loops;
  for (size_t s = 0; s < list.size(); ++s) {
    if (used[s]) continue;
    std::vector<P> loop;
    P start{list[s][0], list[s][1]};
    size_t cur = s;
    used[s] = true;
    loop.push_back(start);
    while (true) {
      P end{list[cur][2], list[cur][3]};
      // The start is not stored twice; the edge from the last point back to it is implied.
      if (end == start) break;
      loop.push_back(end);
      int dinx = list[cur][2] - list[cur][0], diny = list[cur][3] - list[cur][1];
      // Where outlines touch at a corner, turn as far left as possible: loops stay simple.
      size_t best = SIZE_MAX;
      // Lower than any angle atan2 can return, so the first unused candidate is accepted.
      double bestAngle = -10;
      for (size_t cand : outgoing[end]) {
        if (used[cand]) continue;
        int dx = list[cand][2] - list[cand][0], dy = list[cand][3] - list[cand][1];
        // Cross and dot product give the signed turn: left is positive, straight on is 0, right is
        // negative. Coming in along (1, 0), a candidate (0, 1) scores about 1.57 and beats (0, -1)
        // at -1.57.
        double angle = std::atan2(static_cast<double>(dinx * dy - diny * dx),
                                  static_cast<double>(dinx * dx + diny * dy));
        if (angle > bestAngle) {
          bestAngle = angle;
          best = cand;
        }
      }
      if (best == SIZE_MAX) break;  // cannot happen for a closed outline
      used[best] = true;
      cur = best;
    }
    // Merge straight runs into single edges.
    bool changed = true;
    while (changed && loop.size() > 3) {
      changed = false;
      for (size_t i = 0; i < loop.size() && loop.size() > 3; ++i) {
        const P& a = loop[(i + loop.size() - 1) % loop.size()];
        const P& b = loop[i];
        const P& c = loop[(i + 1) % loop.size()];
        long cross =
            static_cast<long>(b.x - a.x) * (c.y - b.y) - static_cast<long>(b.y - a.y) * (c.x - b.x);
        long dot =
            static_cast<long>(b.x - a.x) * (c.x - b.x) + static_cast<long>(b.y - a.y) * (c.y - b.y);
        // A zero cross product means one line, a positive dot product the same direction. For (0,
        // 0), (1, 0), (2, 0) they are 0 and 1, so the middle point goes.
        if (cross == 0 && dot > 0) {
          loop.erase(loop.begin() + static_cast<long>(i));
          changed = true;
          // The next point has moved into this index and must be looked at too. At index 0 the
          // unsigned value wraps round and the loop's increment brings it back to 0.
          --i;
        }
      }
    }
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace

TilemapCollider2D::TilemapCollider2D(TileGrid grid) { setGrid(std::move(grid)); }

void TilemapCollider2D::setGrid(TileGrid grid) {
  grid_ = std::move(grid);
  if (grid_.cellSize <= 0) {
    log::warn("tile map collider: cell size ", grid_.cellSize, " is not positive; using 2");
    grid_.cellSize = 2.f;
  }
  // A negative width or height counts as zero.
  size_t want = static_cast<size_t>(std::max(0, grid_.width) * std::max(0, grid_.height));
  if (grid_.cells.size() != want)
    log::warn("tile map collider: ", grid_.cells.size(), " cells for a ", grid_.width, " x ",
              grid_.height, " grid; missing cells are empty");
  // Pads a short list with empty tiles and cuts a long one: a 4 x 3 grid given 10 cells gets two
  // more.
  grid_.cells.resize(static_cast<size_t>(std::max(0, grid_.width) * std::max(0, grid_.height)),
                     TileShape::None);
  cacheValid_ = false;
  shapeChanged();
}

void TilemapCollider2D::setTile(int x, int y, TileShape shape) {
  if (x < 0 || y < 0 || x >= grid_.width || y >= grid_.height) return;
  // Cells are stored row by row: in a grid 10 wide, tile (3, 2) is cell 23.
  auto& cell = grid_.cells[static_cast<size_t>(y) * static_cast<size_t>(grid_.width) +
                           static_cast<size_t>(x)];
  // An unchanged tile returns early and so spares a rebuild.
  if (cell == shape) return;
  cell = shape;
  cacheValid_ = false;
  shapeChanged();
}

void TilemapCollider2D::setIncludedShapes(std::vector<TileShape> shapes) {
  included_ = std::move(shapes);
  cacheValid_ = false;
  shapeChanged();
}

bool TilemapCollider2D::includes(TileShape shape) const {
  // Empty tiles make no geometry even if they are listed.
  if (shape == TileShape::None) return false;
  // An empty list selects the default, so it cannot be used to include nothing.
  if (included_.empty()) return tileShapeIsSolid(shape);
  return std::find(included_.begin(), included_.end(), shape) != included_.end();
}

void TilemapCollider2D::shapes(std::vector<ColliderShape>& out) const {
  // The trigger flag is compared as well, since the two modes build different geometry from the
  // same tiles.
  if (!cacheValid_ || cacheForTrigger_ != isTrigger()) {
    cache_.clear();
    cacheForTrigger_ = isTrigger();
    cacheValid_ = true;
    // The size is checked again because a default-constructed collider has not been through
    // setGrid.
    const float cs = grid_.cellSize > 0 ? grid_.cellSize : 2.f;
    const float half = cs / 2;
    Vec2 base = Vec2{grid_.originX, grid_.originY} + offset();
    auto at = [&](int x, int y) {
      // If the cell list is too short, the whole grid reads as empty.
      if (grid_.cells.size() < static_cast<size_t>(grid_.width) * static_cast<size_t>(grid_.height))
        return TileShape::None;
      return grid_.at(x, y);
    };
    if (!isTrigger()) {
      std::vector<std::pair<P, TileShape>> cells;
      for (int y = 0; y < grid_.height; ++y)
        for (int x = 0; x < grid_.width; ++x) {
          TileShape s = at(x, y);
          // The corner is doubled because outlines works in half tiles: tile (3, 1) starts at (6,
          // 2). One-way tiles stay out, or they would be solid from all sides.
          if (includes(s) && s != TileShape::OneWay) cells.push_back({{2 * x, 2 * y}, s});
        }
      for (auto& loop : outlines(cells)) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Loop;
        // With a cell size of 4 a half tile is 2, so point (6, 2) lies at (12, 4) from the base.
        for (const P& p : loop) s.points.push_back(base + Vec2{p.x * half, p.y * half});
        cache_.push_back(std::move(s));
      }
      // One-way tiles: a surface along the top of each run.
      if (includes(TileShape::OneWay))
        for (int y = 0; y < grid_.height; ++y)
          for (int x = 0; x < grid_.width;) {
            if (at(x, y) != TileShape::OneWay) {
              ++x;
              continue;
            }
            // The end is exclusive. Tiles 2 to 4 give x = 2 and x1 = 5, so with a cell size of 2
            // the edge runs from 4 to 10.
            int x1 = x;
            while (x1 < grid_.width && at(x1, y) == TileShape::OneWay) ++x1;
            ColliderShape s;
            s.kind = ColliderShape::Kind::Edge;
            s.oneWay = true;
            s.points = {base + Vec2{x * cs, (y + 1) * cs}, base + Vec2{x1 * cs, (y + 1) * cs}};
            cache_.push_back(std::move(s));
            x = x1;
          }
    } else {
      // Triggers need area: merged boxes (runs in a row, then equal runs in rows above) and one
      // polygon per slope tile.
      struct Run {
        int x0, x1, y0, y1;
      };
      // Boxes in open reach up to the row before the current one and may still grow; those in done
      // are final.
      std::vector<Run> open, done;
      for (int y = 0; y < grid_.height; ++y) {
        std::vector<Run> row;
        for (int x = 0; x < grid_.width;) {
          TileShape s = at(x, y);
          if (!includes(s) || tileShapeIsSlope(s)) {
            if (includes(s)) {
              ColliderShape poly;
              poly.kind = ColliderShape::Kind::Polygon;
              // Every slope shape is convex, so a single polygon can hold it.
              for (const P& p : cellPolygon(s))
                poly.points.push_back(base + Vec2{(2 * x + p.x) * half, (2 * y + p.y) * half});
              cache_.push_back(std::move(poly));
            }
            ++x;
            continue;
          }
          // Different shapes share a run as long as they are included and not slopes.
          int x1 = x;
          while (x1 < grid_.width && includes(at(x1, y)) && !tileShapeIsSlope(at(x1, y))) ++x1;
          row.push_back({x, x1, y, y + 1});
          x = x1;
        }
        std::vector<Run> next;
        for (auto& r : row) {
          // Only a run with the same two ends extends a box. Runs 2 to 5 in rows 0 and 1 make one
          // box two tiles high; a run 2 to 4 in row 2 starts a new one.
          auto it = std::find_if(open.begin(), open.end(),
                                 [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
          if (it != open.end()) {
            // Copied before the erase, which invalidates the iterator.
            Run grown = *it;
            grown.y1 = r.y1;
            open.erase(it);
            next.push_back(grown);
          } else {
            next.push_back(r);
          }
        }
        // Boxes left in open found no equal run in this row, so they can grow no further.
        for (auto& o : open) done.push_back(o);
        open.swap(next);
      }
      // These boxes reach the top row of the grid.
      for (auto& o : open) done.push_back(o);
      for (auto& r : done) {
        ColliderShape box;
        box.kind = ColliderShape::Kind::Polygon;
        box.points = {base + Vec2{r.x0 * cs, r.y0 * cs}, base + Vec2{r.x1 * cs, r.y0 * cs},
                      base + Vec2{r.x1 * cs, r.y1 * cs}, base + Vec2{r.x0 * cs, r.y1 * cs}};
        cache_.push_back(std::move(box));
      }
    }
  }
  // Appends, so whatever the caller already has in the list stays.
  out.insert(out.end(), cache_.begin(), cache_.end());
}

}  // namespace engine
