#pragma once
// The collision shape of one tile, shared by the tile maps (which read it from the tile set) and
// the physics (which turns runs of solid tiles into merged colliders).
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class TileShape : uint8_t {
  None,
  Solid,
  OneWay,           // solid from above only
  Slope45Up,        // rises to the right over one tile
  Slope45Down,      // falls to the right over one tile
  Slope22UpLow,     // rises to the right over two tiles: the lower half
  Slope22UpHigh,    // ... the upper half
  Slope22DownHigh,  // falls to the right over two tiles: the upper half
  Slope22DownLow,   // ... the lower half
  Ladder,
  Water,
  Lava,
  Spikes,
};

// Names as tile sets spell them: "none", "solid", "oneway", "slope45_up", "slope45_down",
// "slope22_up_low", "slope22_up_high", "slope22_down_high", "slope22_down_low", "ladder", "water",
// "lava", "spikes". Unknown names are None.
TileShape tileShapeFromName(std::string_view name);
std::string_view tileShapeName(TileShape shape);
// Shapes the physics makes colliders for.
bool tileShapeIsSolid(TileShape shape);
// The 45 and 22.5 degree slopes.
bool tileShapeIsSlope(TileShape shape);

// A grid of tile shapes in a tile map's local space: cell (0, 0) is the lower-left cell, whose
// lower-left corner is at `origin`; x grows right, y grows up; cells are `cellSize` units square.
struct TileGrid {
  int width = 0, height = 0;
  float cellSize = 2.f;
  float originX = 0, originY = 0;
  std::vector<TileShape> cells;  // width * height, row by row from the bottom
  TileShape at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return TileShape::None;
    return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

}  // namespace engine
