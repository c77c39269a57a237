#pragma once
// One layer of tiles: a grid of tile ids (kNoTile = empty) drawn from a tile set, in the object's
// local space. Cell (0, 0) is the lower-left cell; its lower-left corner is at `origin`; cells
// are `cellSize` units square (2 by default: 32 pixels). A level stacks several tile map objects
// (ground, decoration, hidden areas). Only the cells in view are drawn.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/TileShape.h"
#include "platform/Tween.h"
#include "platform/render/Renderable.h"
#include "platform/render/TileSet.h"

namespace engine {

inline constexpr int kNoTile = -1;

// Mirroring of single tiles, as map editors store it: applied diagonal first (x and y swapped,
// which with the others gives quarter turns), then x, then y, in the tile image's own axes.
inline constexpr uint8_t kTileFlipX = 1;
inline constexpr uint8_t kTileFlipY = 2;
inline constexpr uint8_t kTileFlipDiagonal = 4;

class Tilemap : public Renderable, public ColorTarget {
 public:
  Tilemap() = default;
  Tilemap(const TileSet* tileSet, int width, int height) : tileSet_(tileSet) {
    resize(width, height);
  }

  const TileSet* tileSet() const { return tileSet_; }
  // Swaps the tile set while running (themes): the same ids draw from the new set.
  void setTileSet(const TileSet* tileSet) { tileSet_ = tileSet; }

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 origin;
  float cellSize = 2.f;
  // Resizes the grid, keeping the tiles that still fit; new cells are empty.
  void resize(int width, int height);
  int tile(int x, int y) const;
  void setTile(int x, int y, int id);
  // Fills the grid from ids given row by row: from the top row down when `topRowFirst` (the order
  // of map files), else from the bottom row up.
  void setTiles(int width, int height, const std::vector<int>& ids, bool topRowFirst);
  // Mirror flags of a cell (kTileFlip...), drawn and also applied to the collision shape: a
  // mirrored slope rises the other way; slopes turned upside down or sideways collide as solid.
  uint8_t tileFlip(int x, int y) const;
  void setTileFlip(int x, int y, uint8_t flags);
  // Flags for every cell, in the same order as setTiles takes ids.
  void setTileFlips(const std::vector<uint8_t>& flags, bool topRowFirst);
  // Cell containing a local point, and a cell's lower-left corner in local units.
  bool cellAt(Vec2 local, int& x, int& y) const;
  Vec2 cellOrigin(int x, int y) const { return {origin.x + x * cellSize, origin.y + y * cellSize}; }

  // Map bounds in local units: the box around the used cells (empty rows and columns at the edges
  // do not count), unless set explicitly. A map without tiles has an empty box at `origin`.
  Rect localBounds() const;
  void setLocalBounds(std::optional<Rect> bounds) { bounds_ = bounds; }

  // Tint of every tile (hidden areas fade with its alpha).
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  // The collision shape of every cell, from the tile set's "collision" property, for the physics.
  TileGrid collisionGrid() const;

  Rect worldBounds() const override;
  void draw(DrawContext& context) override;

 private:
  const TileSet* tileSet_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<int> cells_;
  std::vector<uint8_t> flips_;  // empty until a cell is mirrored
  std::optional<Rect> bounds_;
  Color color_ = Color::white();
};

}  // namespace engine
