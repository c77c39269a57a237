#pragma once
// A tile set: assets/tiles/<name>.png cut into square tiles, with each tile's name and collision
// shape from assets/tiles/<name>.tsj (the "name" and "collision" properties of its tiles).
// Tile ids start at 0; the theme tile sets share one layout, so the same id is the same kind of
// tile in every theme. Tile sets are loaded once and kept for the whole run.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/TileShape.h"
#include "platform/render/Sprite.h"

namespace engine {

class TileSet {
 public:
  // By name ("World_1", "Castle_World"...). Never null: a missing or broken tile set has no tiles
  // (draws nothing, collides nowhere) and logs one line.
  static const TileSet* load(std::string_view name);

  const std::string& name() const { return name_; }
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  int tilePixels() const { return tilePixels_; }
  // A tile's sprite (pivot at its lower-left corner), or nullptr for an id out of range.
  const Sprite* tile(int id) const;
  TileShape shape(int id) const;
  const std::string& tileName(int id) const;
  // Id of the first tile with that name, or -1.
  int idOf(std::string_view tileName) const;

 private:
  friend struct TileSetCache;
  struct Tile {
    Sprite sprite;
    std::string name;
    TileShape shape = TileShape::None;
  };
  std::string name_;
  int tilePixels_ = 32;
  std::vector<Tile> tiles_;
  std::unordered_map<std::string, int> byName_;
};

}  // namespace engine
