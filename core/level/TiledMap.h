#pragma once
// A reader for the map editor's JSON files: maps (.tmj) and tile sets (.tsj). It parses into plain
// structs and knows nothing of the engine; core/level/LevelBuilder turns a map into scene objects.
// Supported: orthogonal maps, CSV and base64 layer data (plain, zlib, gzip), embedded and external
// tile sets, flip flags, group layers, infinite maps with chunks, typed custom properties. A file
// beyond what a level may hold (size, numbers, nesting, objects, cells, layers: docs/levels.md) or
// one that is no regular file is refused with a one-line reason, never read without bound.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teko::level {

struct TiledColor {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const TiledColor&) const = default;
};

// One custom property. Its `type` is what the editor wrote; only the matching value field is set.
struct TiledProperty {
  enum class Type { String, Int, Float, Bool, Color, File, Object, Class };
  std::string name;
  Type type = Type::String;
  std::string propertyType;  // the custom type's name for Class properties
  std::string stringValue;   // String, File
  int64_t intValue = 0;      // Int, Object (the object's id; 0 is no object)
  double floatValue = 0;     // Float (also set for Int)
  bool boolValue = false;
  TiledColor colorValue;
  std::vector<TiledProperty> members;  // Class
};

class TiledProperties {
 public:
  std::vector<TiledProperty> list;

  const TiledProperty* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Typed getters: the fallback when the property is missing or of another type (an int is also
  // accepted as a float).
  std::string getString(std::string_view name, std::string fallback = {}) const;
  int getInt(std::string_view name, int fallback = 0) const;
  float getFloat(std::string_view name, float fallback = 0) const;
  bool getBool(std::string_view name, bool fallback = false) const;
  TiledColor getColor(std::string_view name, TiledColor fallback = {}) const;
  int64_t getObject(std::string_view name) const;  // 0 when missing
};

// Tile ids in layer data carry four flag bits on top.
inline constexpr uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kFlipVertical = 0x40000000u;
inline constexpr uint32_t kFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kRotateHex120 = 0x10000000u;
inline constexpr uint32_t kFlagMask =
    kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHex120;

struct TiledTile {
  int id = 0;        // local to its tile set
  std::string type;  // "type" or "class"
  TiledProperties properties;
};

struct TiledTileset {
  uint32_t firstGid = 1;
  std::string source;  // external tile set file as the map names it; empty when embedded
  std::string name;
  std::string image;                // relative to the tile set's file
  std::filesystem::path directory;  // folder of the file that defines the tile set
  int tileWidth = 0, tileHeight = 0;
  int columns = 0, tileCount = 0;
  int imageWidth = 0, imageHeight = 0;
  int margin = 0, spacing = 0;
  TiledProperties properties;
  std::map<int, TiledTile> tiles;  // only tiles with data

  const TiledTile* tile(int localId) const;
  bool contains(uint32_t gid) const {
    return gid >= firstGid && gid < firstGid + uint32_t(tileCount);
  }
};

struct TiledObject {
  int64_t id = 0;
  std::string name;
  std::string type;                            // the object template it names ("type" or "class")
  double x = 0, y = 0, width = 0, height = 0;  // pixels, y down, as written
  double rotation = 0;
  bool visible = true;
  uint32_t gid = 0;  // tile objects: the tile id with flags cleared
  uint32_t flags = 0;
  bool point = false, ellipse = false;
  std::vector<std::pair<double, double>> polygon, polyline;
  TiledProperties properties;
};

struct TiledLayer {
  enum class Type { Tile, Object, Group, Image };
  Type type = Type::Tile;
  int id = 0;
  std::string name;
  std::string className;
  bool visible = true;
  double opacity = 1;
  double offsetX = 0, offsetY = 0;  // pixels
  TiledProperties properties;

  // Tile layers: a rectangle of cells, row by row from the top. For infinite maps the rectangle
  // covers every chunk and starts at (startX, startY) in tiles; otherwise it starts at 0, 0.
  int startX = 0, startY = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> gids;               // flags cleared; 0 is an empty cell
  std::vector<uint8_t> flips;               // the flag bits of each cell, shifted down by 28
  uint32_t gidAt(int col, int row) const {  // col, row relative to startX, startY
    if (col < 0 || row < 0 || col >= width || row >= height) return 0;
    return gids[size_t(row) * size_t(width) + size_t(col)];
  }

  std::vector<TiledObject> objects;  // object layers
  std::vector<TiledLayer> layers;    // group layers
  std::string image;                 // image layers
};

struct TiledMap {
  std::filesystem::path file;
  std::string orientation = "orthogonal";
  std::string className;
  int width = 0, height = 0;          // tiles (for infinite maps: of the covered rectangle)
  int tileWidth = 0, tileHeight = 0;  // pixels
  bool infinite = false;
  TiledColor backgroundColor;
  bool hasBackgroundColor = false;
  TiledProperties properties;
  std::vector<TiledTileset> tilesets;  // ascending firstGid
  std::vector<TiledLayer> layers;

  // The tile set a gid belongs to, or nullptr.
  const TiledTileset* tilesetFor(uint32_t gid) const;
  // Rectangle in tiles covered by every tile layer (infinite maps may start below zero).
  struct TileRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  TileRect tileBounds() const;
};

// Reads a map file; on failure nullopt and a one-line reason that names the file and the fault.
std::optional<TiledMap> loadMap(const std::filesystem::path& file, std::string& error);
// Parses map text; `file` names it in errors and is the base for external tile sets.
std::optional<TiledMap> parseMap(std::string_view text, const std::filesystem::path& file,
                                 std::string& error);
// Reads a tile set file (.tsj).
std::optional<TiledTileset> loadTileset(const std::filesystem::path& file, std::string& error);

// Layer data helpers, exposed for tests.
std::optional<std::string> decodeBase64(std::string_view text);
// Inflates zlib ("zlib") or gzip ("gzip") data; nullopt when the data is damaged.
std::optional<std::string> inflate(std::string_view data, std::string_view compression);

// Visits every layer depth first, groups before their children, with the path of group names.
template <typename Fn>
void forEachLayer(const std::vector<TiledLayer>& layers, Fn&& fn) {
  for (const auto& l : layers) {
    fn(l);
    if (l.type == TiledLayer::Type::Group) forEachLayer(l.layers, fn);
  }
}

}  // namespace teko::level
