/*
 * Loads tile set files into arrays of square tiles, each with a sprite, a name and a collision
 * shape. TileSet::load goes through a process-wide cache that fills a set once; the accessors then
 * index by id and give a neutral answer for ids out of range. Filling runs in two passes: the
 * first derives every tile's pixel cell from the grid numbers, the second applies names and shapes
 * to the tiles listed in the file. Tilemap uses the result for both drawing and collision.
 */
#include "platform/render/TileSet.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/render/Texture.h"

namespace engine {

// Defined in Sprite.cpp, so tile sets and sprite atlases share one asset root.
std::filesystem::path renderAssetDir();

struct TileSetCache {
  std::map<std::string, std::unique_ptr<TileSet>, std::less<>> sets;

  const TileSet* load(std::string_view name) {
    if (auto it = sets.find(name); it != sets.end()) return it->second.get();
    auto set = std::make_unique<TileSet>();
    set->name_ = std::string(name);
    fill(*set);
    return (sets[std::string(name)] = std::move(set)).get();
  }

  static void fill(TileSet& set) {
    const std::string& name = set.name_;
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
      log::warn("render: no tile set '", name, "'");
      return;
    }
    std::filesystem::path dir = renderAssetDir() / "tiles";
    std::string error;
    auto text = Resources::readFile(dir / (name + ".tsj"), &error);
    if (!text) {
      log::warn("render: no tile set '", name, "' (", error, ")");
      return;
    }
    // Parsing without exceptions yields a value that is not an object on bad input; the numbers
    // below then become 0 and the check refuses the file.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    int tw = doc.is_object() ? doc.value("tilewidth", 0) : 0;
    int th = doc.is_object() ? doc.value("tileheight", 0) : 0;
    int columns = doc.is_object() ? doc.value("columns", 0) : 0;
    int count = doc.is_object() ? doc.value("tilecount", 0) : 0;
    // Tiles must be square because one number, tilePixels_, and one scale serve both axes. The
    // upper limit on count bounds the allocation below.
    if (tw <= 0 || tw != th || columns <= 0 || count <= 0 || count > 65536) {
      log::warn("render: tile set '", name, "' is not a valid tile set file; drawn empty");
      return;
    }
    int spacing = doc.value("spacing", 0), margin = doc.value("margin", 0);
    Texture* texture = textureFromFile((dir / doc.value("image", name + ".png")).string());
    set.tilePixels_ = tw;
    // Sized once, before any pointer from tile() can exist; growing the vector later would move
    // the sprites and break those pointers.
    set.tiles_.resize(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id) {
      Sprite& s = set.tiles_[id].sprite;
      s.texture = texture;
      // With 32 pixel tiles, spacing 2, margin 1 and 8 columns, id 10 is column 2 of row 1, so x
      // is 1 + 2 * 34 = 69 and y is 1 + 34 = 35.
      s.x = margin + (id % columns) * (tw + spacing);
      s.y = margin + (id / columns) * (th + spacing);
      s.w = tw;
      s.h = th;
      s.pivot = {0, 0};
      s.pixelsPerUnit = tw / 2.f;  // a tile is two world units
      s.name = name + "#" + std::to_string(id);
    }
    if (auto tiles = doc.find("tiles"); tiles != doc.end() && tiles->is_array()) {
      for (auto& t : *tiles) {
        if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer()) continue;
        int id = t["id"].get<int>();
        if (id < 0 || id >= count) continue;
        auto& tile = set.tiles_[id];
        if (auto props = t.find("properties"); props != t.end() && props->is_array()) {
          for (auto& p : *props) {
            if (!p.is_object() || !p.contains("value") || !p["value"].is_string()) continue;
            std::string key = p.value("name", "");
            if (key == "collision") tile.shape = tileShapeFromName(p["value"].get<std::string>());
            if (key == "name") tile.name = p["value"].get<std::string>();
          }
        }
        // The tile's type is only a fallback; a "name" property wins.
        if (tile.name.empty() && t.contains("type") && t["type"].is_string())
          tile.name = t["type"].get<std::string>();
        if (!tile.name.empty()) {
          // emplace keeps the existing entry, so with duplicate names idOf returns the one listed
          // first in the file, though each tile still keeps its name.
          set.byName_.emplace(tile.name, id);
          tile.sprite.name = tile.name;
        }
      }
    }
  }
};

namespace {
TileSetCache& cache() {
  static TileSetCache c;
  return c;
}
// tileName returns a reference, so an id out of range needs a string that outlives the call.
const std::string kNoName;
}  // namespace

const TileSet* TileSet::load(std::string_view name) { return cache().load(name); }

const Sprite* TileSet::tile(int id) const {
  return id >= 0 && id < tileCount() ? &tiles_[id].sprite : nullptr;
}

TileShape TileSet::shape(int id) const {
  return id >= 0 && id < tileCount() ? tiles_[id].shape : TileShape::None;
}

const std::string& TileSet::tileName(int id) const {
  return id >= 0 && id < tileCount() ? tiles_[id].name : kNoName;
}

int TileSet::idOf(std::string_view tileName) const {
  auto it = byName_.find(std::string(tileName));
  return it == byName_.end() ? -1 : it->second;
}

}  // namespace engine
