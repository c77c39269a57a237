/*
 * Turns a parsed level map into scene objects under one "Level" root. buildLevel walks the layers
 * in file order: tile layers become tile maps with colliders and triggers, object layers become
 * template instances or markers, and groups recurse. Objects are recorded by id on the way, and
 * only when all of them exist are links resolved and components configured, so an object may link
 * to one that comes later in the file. checkLevel is a separate test that returns the first fault
 * of a map as text and builds nothing.
 */
#include "core/level/LevelBuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/Enums.h"
#include "core/InitializeTilemap.h"
#include "core/LevelBackgroundLoader.h"
#include "core/LevelTypeConfigurator.h"
#include "core/MaxScoreForLevelUpdate.h"
#include "core/Tags.h"
#include "core/level/LayerRole.h"
#include "core/level/LevelObjectData.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileSet.h"
#include "platform/render/Tilemap.h"

namespace teko::level {

namespace {

constexpr const char* kDefaultMainMusic = "level_meadow";
constexpr const char* kDefaultCastleMusic = "castle";
// A level's own timer ("levelTime"): at least a second, at most what the HUD's three digits show.
constexpr int kMinLevelTime = 1;
constexpr int kMaxLevelTime = 999;
// Draw orders by role, lowest at the back; a layer's own sortingOrder property replaces them.
constexpr int kDecorationOrder = -10;
constexpr int kTerrainOrder = 0;
constexpr int kHiddenPlaceOrder = 10;
// The object templates water and ladder tiles become (objects/ registers them).
constexpr const char* kWaterTemplate = "WaterInstantiate";
constexpr const char* kLadderTemplate = "Ladder";

// The engine's name of a map tile set: the file name of an external one, else its own name.
std::string engineTileSetName(const TiledTileset& ts) {
  // An external set stored as "sets/meadow.tsx" is looked up as "meadow", whatever name is written
  // inside it.
  if (!ts.source.empty()) return std::filesystem::path(ts.source).stem().string();
  return ts.name;
}

// The map's flag bits (shifted down by 28: 8 horizontal, 4 vertical, 2 diagonal, 1 the hexagonal
// turn, which an orthogonal map never uses) as the tile map's mirror flags.
std::vector<uint8_t> engineFlips(const std::vector<uint8_t>& flips) {
  // The result has one entry per cell, as the input has. A cell with 10 (8 + 2) gets the X and
  // diagonal flags.
  std::vector<uint8_t> out(flips.size(), 0);
  for (size_t i = 0; i < flips.size(); ++i) {
    if (flips[i] & (kFlipHorizontal >> 28)) out[i] |= engine::kTileFlipX;
    if (flips[i] & (kFlipVertical >> 28)) out[i] |= engine::kTileFlipY;
    if (flips[i] & (kFlipDiagonal >> 28)) out[i] |= engine::kTileFlipDiagonal;
  }
  return out;
}

// Holds the state of a single build: scale, the main terrain found so far and the id tables that
// resolveLinks reads at the end. It keeps references to the scene and the map, so both must
// outlive it.
class Builder {
 public:
  Builder(engine::Scene& scene, const TiledMap& map) : scene_(scene), map_(map) {
    // Units per map pixel: with 16-pixel tiles, 16 pixels make one kTileUnits.
    ux_ = kTileUnits / float(map.tileWidth);
    uy_ = kTileUnits / float(map.tileHeight);
    // Map rows count downwards and the scene's y upwards. The lower edge of the lowest row becomes
    // local y 0, for tiles and objects alike.
    auto b = map.tileBounds();
    bottomRow_ = b.y + b.height;
  }

  engine::GameObject& build(engine::Vec3 position) {
    engine::Scene::BuildScope scope(scene_);
    engine::GameObject& root = scene_.createObject("Level");
    root.setPosition(position);
    root_ = &root;
    applyMapProperties(root);
    // Bounds may stand before the terrain in the file, so they are only collected here and moved
    // once the main terrain is known. Without a main terrain they stay under the root.
    for (const TiledLayer& layer : map_.layers) buildLayer(layer, root, true);
    // The top-level bounds override belongs to the main terrain (InitializeTilemap looks there).
    if (mainTerrain_)
      for (engine::GameObject* bounds : topLevelBounds_) bounds->setParent(mainTerrain_, true);
    resolveLinks();
    for (auto& [type, count] : unknownTemplates_)
      engine::log::warn("level ", map_.file.filename().string(), ": no object template '", type,
                        "' (", count, count == 1 ? " object" : " objects", " skipped)");
    return root;
  }

 private:
  // Map pixels to root-local units. With 16-pixel tiles and bottomRow_ 20, py 304 gives 320 - 304
  // = 16 pixels, one tile above the bottom.
  engine::Vec2 toLocal(double px, double py) const {
    return {float(px) * ux_, float(double(bottomRow_) * map_.tileHeight - py) * uy_};
  }

  void applyMapProperties(engine::GameObject& root) {
    const TiledProperties& p = map_.properties;
    // A level type takes precedence: foreground, background and music are read only when the map
    // has no levelType.
    if (const TiledProperty* lt = p.find("levelType")) {
      auto& theme = root.addComponent<LevelTypeConfigurator>();
      theme.useStandardThemeAssets();
      // A theme name that is unknown falls back to World_1 here, while checkLevel reports it as a
      // fault.
      if (lt->type == TiledProperty::Type::Int)
        theme.levelType =
            static_cast<LevelType>(lt->intValue);  // a bad number is the theme pass's to report
      else
        theme.levelType = enumFromName<LevelType>(lt->stringValue).value_or(LevelType::World_1);
      theme.mainMusic = engine::AudioClip::load(p.getString("mainMusic", kDefaultMainMusic));
      theme.castleMusic = engine::AudioClip::load(p.getString("castleMusic", kDefaultCastleMusic));
    } else if (p.has("foreground") || p.has("background") || p.has("music")) {
      auto& loader = root.addComponent<LevelBackgroundLoader>();
      loader.Foreground = p.getString("foreground");
      loader.Background = p.getString("background");
      if (p.has("music")) loader.music = engine::AudioClip::load(p.getString("music"));
    }
    if (p.has("scoreUpdate"))
      root.addComponent<MaxScoreForLevelUpdate>().scoreUpdate = p.getInt("scoreUpdate");
  }

  // The y offset is negated because the map's offsets grow downwards. Registering the name lets
  // string properties link to the layer. For terrain and hidden places, applyRole later replaces
  // the tag set here.
  void applyCommon(const TiledLayer& layer, engine::GameObject& obj) {
    obj.setLocalPosition({float(layer.offsetX) * ux_, -float(layer.offsetY) * uy_, 0});
    if (layer.properties.has("tag")) obj.setTag(layer.properties.getString("tag"));
    layersByName_.emplace(layer.name, obj.id());
  }

  // topLevel is false for everything inside a group, so terrain in a bonus room never becomes the
  // main terrain and its bounds stay in their group.
  void buildLayer(const TiledLayer& layer, engine::GameObject& parent, bool topLevel) {
    switch (layer.type) {
      case TiledLayer::Type::Tile:
        buildTileLayer(layer, parent, topLevel);
        break;
      case TiledLayer::Type::Group: {
        engine::GameObject& group = scene_.createObject(layer.name, &parent);
        applyCommon(layer, group);
        for (const TiledLayer& child : layer.layers) buildLayer(child, group, false);
        if (!layer.properties.getBool("active", true)) group.setActive(false);
        break;
      }
      case TiledLayer::Type::Object: {
        engine::GameObject& holder = scene_.createObject(layer.name, &parent);
        applyCommon(layer, holder);
        for (const TiledObject& o : layer.objects) buildObject(o, holder);
        if (!layer.properties.getBool("active", true)) holder.setActive(false);
        break;
      }
      case TiledLayer::Type::Image:
        engine::log::info("level ", map_.file.filename().string(), ": image layer '", layer.name,
                          "' is not drawn (use the background properties)");
        break;
    }
  }

  void buildTileLayer(const TiledLayer& layer, engine::GameObject& parent, bool topLevel) {
    ResolvedRole resolved = resolveRole(layer);
    if (!resolved.conflict.empty())
      engine::log::warn("level ", map_.file.filename().string(), ": ", resolved.conflict);
    // A role fault is not logged here. The role is then None, and the layer is built like
    // decoration, without colliders.
    LayerRole role = resolved.role;
    engine::GameObject& obj = scene_.createObject(layer.name, &parent);
    applyCommon(layer, obj);

    // One engine tile map per tile set the layer draws from; the most used one sits on the layer
    // object itself (the one InitializeTilemap and the theme pass look at).
    std::map<const TiledTileset*, size_t> uses;
    // Counts cells per tile set; cells whose gid belongs to no set are left out.
    for (uint32_t gid : layer.gids)
      if (const TiledTileset* ts = map_.tilesetFor(gid)) ++uses[ts];
    std::vector<const TiledTileset*> sets;
    for (auto& [ts, n] : uses) sets.push_back(ts);
    // If 120 cells use one set and 8 another, the first goes on the layer object and the second on
    // a child named after the layer and the set.
    std::stable_sort(sets.begin(), sets.end(), [&](auto* a, auto* b) { return uses[a] > uses[b]; });
    if (sets.empty())
      sets.push_back(nullptr);  // an empty layer still has bounds (none) and a place

    // Lower left corner of the layer's cells. With bottomRow_ 32, a 16-row layer starting at row 0
    // has its origin 32 - 0 - 16 = 16 cells up, and one starting at row 16 has it at 0.
    engine::Vec2 origin{float(layer.startX) * kTileUnits,
                        float(bottomRow_ - layer.startY - layer.height) * kTileUnits};
    for (size_t i = 0; i < sets.size(); ++i) {
      engine::GameObject& holder =
          i == 0 ? obj : scene_.createObject(layer.name + "_" + sets[i]->name, &obj);
      // Each tile map spans the whole layer but keeps only the cells of its own set; the rest stay
      // empty, so the maps share one grid without drawing a cell twice. Gid 70 in a set with
      // firstGid 65 is tile 5.
      std::vector<int> ids(layer.gids.size(), engine::kNoTile);
      for (size_t c = 0; c < layer.gids.size(); ++c)
        if (sets[i] && map_.tilesetFor(layer.gids[c]) == sets[i])
          ids[c] = int(layer.gids[c] - sets[i]->firstGid);
      const engine::TileSet* tileSet =
          sets[i] ? engine::TileSet::load(engineTileSetName(*sets[i])) : nullptr;
      auto& tm = holder.addComponent<engine::Tilemap>();
      tm.setTileSet(tileSet);
      tm.origin = origin;
      tm.cellSize = kTileUnits;
      tm.setTiles(layer.width, layer.height, ids, true);
      if (std::any_of(layer.flips.begin(), layer.flips.end(), [](uint8_t f) { return f != 0; }))
        tm.setTileFlips(engineFlips(layer.flips), true);
      tm.setColor({1, 1, 1, float(layer.opacity)});
      // Only the map on the layer object can become the main terrain; those on child objects still
      // get their own colliders and triggers.
      applyRole(layer, role, holder, tm, topLevel && i == 0);
    }

    if (role == LayerRole::Bounds) {
      obj.setActive(layer.properties.getBool("active", true));
      if (topLevel) topLevelBounds_.push_back(&obj);
    } else if (!layer.properties.getBool("active", true)) {
      obj.setActive(false);
    }
  }

  void applyRole(const TiledLayer& layer, LayerRole role, engine::GameObject& obj,
                 engine::Tilemap& tm, bool mayBeMain) {
    // These are the defaults for layers without sorting properties; the switch changes them by
    // role and the end of the method applies them.
    int order = kDecorationOrder;
    std::string sortingLayer = "Default";
    switch (role) {
      case LayerRole::Terrain: {
        order = kTerrainOrder;
        obj.setTag(std::string(Tags::Physics));
        obj.setLayer(Layers::Default);
        // The order below matters: addTileAreas empties the grid cells it replaces by objects, and
        // addShapeTriggers then makes triggers for what is left. Swapped, water and ladders would
        // get a plain trigger as well as their object.
        engine::TileGrid grid = tm.collisionGrid();
        obj.addComponent<engine::TilemapCollider2D>(grid);
        addTileAreas(obj, tm, grid);
        addShapeTriggers(obj, grid);
        // The first top-level terrain in file order wins; later ones are ground too but do not get
        // InitializeTilemap.
        if (mayBeMain && !mainTerrain_) {
          mainTerrain_ = &obj;
          obj.addComponent<InitializeTilemap>();
        }
        break;
      }
      case LayerRole::Bounds:
        tm.setEnabled(false);  // bounds only, never drawn
        break;
      case LayerRole::HiddenPlace: {
        order = kHiddenPlaceOrder;
        sortingLayer = "Foreground";
        obj.setTag(std::string(Tags::HiddenPlace));
        // The trigger covers every drawn cell: the hero's sensor fades the layer while inside.
        engine::TileGrid grid = tm.collisionGrid();
        // Collision shapes are overwritten on purpose: a tile without any shape must still count
        // as part of the hidden place.
        for (int y = 0; y < grid.height; ++y)
          for (int x = 0; x < grid.width; ++x)
            grid.cells[size_t(y) * size_t(grid.width) + size_t(x)] =
                tm.tile(x, y) == engine::kNoTile ? engine::TileShape::None
                                                 : engine::TileShape::Solid;
        engine::GameObject& trigger = scene_.createObject("HiddenPlaceTrigger", &obj);
        trigger.setTag(std::string(Tags::HiddenPlace));
        auto& col = trigger.addComponent<engine::TilemapCollider2D>(std::move(grid));
        col.setIsTrigger(true);
        break;
      }
      case LayerRole::Decoration:
      case LayerRole::None:
      case LayerRole::BonusArea:
        break;
    }
    // An invisible layer is only not drawn: its colliders and triggers remain. The `active`
    // property is what switches off the whole object.
    if (!layer.visible) tm.setEnabled(false);
    tm.setSortingLayer(layer.properties.getString("sortingLayer", sortingLayer));
    tm.sortingOrder = layer.properties.getInt("sortingOrder", order);
  }

  // Water and ladder tiles become the same objects a map places for them, when their templates
  // are there: each rectangle of water tiles a water area ("WaterInstantiate", whose surface is
  // drawn in place of the tiles), each column run of ladder tiles a ladder ("Ladder", drawn by
  // the tiles). Their cells are then taken out of the grid, so they get no plain trigger.
  void addTileAreas(engine::GameObject& terrain, engine::Tilemap& tm, engine::TileGrid& grid) {
    using engine::TileShape;
    // Without its template a kind stays in the grid and gets a plain trigger from
    // addShapeTriggers.
    const bool water = scene_.engine().hasTemplate(kWaterTemplate);
    const bool ladder = scene_.engine().hasTemplate(kLadderTemplate);
    // Returns a reference, since the ladder pass clears cells through it.
    auto cell = [&](int x, int y) -> TileShape& {
      return grid.cells[size_t(y) * size_t(grid.width) + size_t(x)];
    };
    // Takes a rectangle in cells and places the template at its centre: x0 3, y0 2, w 4, h 1 gives
    // a centre 5 and 2.5 cells from the grid's origin. The object joins placed_, so resolveLinks
    // configures it like one placed in the map.
    auto place = [&](const char* templ, float x0, float y0, float w, float h) {
      const engine::Vec2 c{grid.originX + (x0 + w / 2) * grid.cellSize,
                           grid.originY + (y0 + h / 2) * grid.cellSize};
      engine::GameObject* o = scene_.instantiate(templ, {c.x, c.y, 0}, &terrain);
      if (!o) return o;
      auto& data = o->addComponent<LevelObjectData>();
      data.mapObjectName = std::string(templ) + " tiles";
      data.size = {w * grid.cellSize, h * grid.cellSize};
      placed_.push_back(o->id());
      return o;
    };
    if (water) {
      // Row runs, each grown upwards while the rows above hold the same run.
      std::vector<bool> used(grid.cells.size(), false);
      // Scans from row 0 up, so a rectangle is met at its lowest left cell. A pool 4 cells wide
      // and 3 deep becomes one 4 by 3 area.
      for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
          if (cell(x, y) != TileShape::Water || used[size_t(y) * size_t(grid.width) + size_t(x)])
            continue;
          int x1 = x;
          while (x1 < grid.width && cell(x1, y) == TileShape::Water &&
                 !used[size_t(y) * size_t(grid.width) + size_t(x1)])
            ++x1;
          int y1 = y + 1;
          // A row belongs to the rectangle only if its water run has exactly the same ends. Above
          // a run of cells 2 to 5, a row with water from 2 to 6 does not match and starts an area
          // of its own; otherwise cell 6 would be left over as a sliver.
          auto rowMatches = [&](int row) {
            for (int i = x; i < x1; ++i)
              if (cell(i, row) != TileShape::Water) return false;
            return (x == 0 || cell(x - 1, row) != TileShape::Water) &&
                   (x1 == grid.width || cell(x1, row) != TileShape::Water);
          };
          while (y1 < grid.height && rowMatches(y1)) ++y1;
          for (int j = y; j < y1; ++j)
            for (int i = x; i < x1; ++i) {
              // Marks the cell as taken while the grid still says water, so the run tests keep
              // seeing the full layout until the scan is over.
              used[size_t(j) * size_t(grid.width) + size_t(i)] = true;
              tm.setTile(i, j, engine::kNoTile);
            }
          place(kWaterTemplate, float(x), float(y), float(x1 - x), float(y1 - y));
        }
      for (TileShape& c : grid.cells)
        if (c == TileShape::Water) c = TileShape::None;
    }
    if (ladder) {
      // The inner loop has no step of its own: each branch must move y on. Runs are one column
      // wide, so a ladder two tiles wide becomes two ladders side by side.
      for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height;) {
          if (cell(x, y) != TileShape::Ladder) {
            ++y;
            continue;
          }
          int y1 = y;
          // Counts the run and clears it in one go. Ladder cells in rows 2 to 6 give y1 7 and a
          // ladder 1 cell wide and 5 high.
          while (y1 < grid.height && cell(x, y1) == TileShape::Ladder)
            cell(x, y1++) = TileShape::None;
          if (engine::GameObject* o = place(kLadderTemplate, float(x), float(y), 1, float(y1 - y)))
            for (auto* r : o->getComponents<engine::SpriteRenderer>()) r->setEnabled(false);
          y = y1;
        }
    }
  }

  // Tiles that are not ground but act on contact (spikes, lava, water, ladders) become triggers
  // with the tag the hero's contact handlers dispatch on.
  void addShapeTriggers(engine::GameObject& terrain, const engine::TileGrid& grid) {
    struct Kind {
      engine::TileShape shape;
      const char* name;
      std::string_view tag;
      int layer;
    };
    const Kind kinds[] = {{engine::TileShape::Spikes, "Traps", Tags::Trap, Layers::Default},
                          {engine::TileShape::Lava, "Lava", Tags::Lava, Layers::Default},
                          {engine::TileShape::Water, "Water", Tags::Water, Layers::Water},
                          {engine::TileShape::Ladder, "Ladders", Tags::Ladder, Layers::Default}};
    for (const Kind& k : kinds) {
      // Shapes the layer does not use get no empty trigger object.
      if (std::find(grid.cells.begin(), grid.cells.end(), k.shape) == grid.cells.end()) continue;
      engine::GameObject& holder = scene_.createObject(k.name, &terrain);
      holder.setTag(std::string(k.tag));
      holder.setLayer(k.layer);
      // Each trigger gets the whole grid and is narrowed to its one shape, so different tags never
      // share a collider.
      auto& col = holder.addComponent<engine::TilemapCollider2D>(grid);
      col.setIncludedShapes({k.shape});
      col.setIsTrigger(true);
    }
  }

  void buildObject(const TiledObject& o, engine::GameObject& holder) {
    // The template's origin goes to the centre of the object's box (a tile object's box hangs
    // above its x, y; a rectangle's below).
    double cx = o.x + o.width / 2;
    // For a box 16 pixels high at y 160, a tile object has its centre at 152 and a rectangle at
    // 168.
    double cy = o.gid ? o.y - o.height / 2 : o.y + o.height / 2;
    engine::Vec2 local = toLocal(cx, cy);
    // The start point and untyped objects are plain markers: places other objects link to.
    if (o.type == "PlayerStart" || o.type.empty()) {
      // A start point always carries its type as its name, whatever name the map gives it; an
      // untyped object keeps its own or is called "Marker".
      std::string name =
          o.type.empty() ? (o.name.empty() ? std::string("Marker") : o.name) : o.type;
      engine::GameObject& marker = scene_.createObject(std::move(name), &holder);
      marker.setLocalPosition({local.x, local.y, 0});
      // Makes the marker a link target. It is not added to placed_, as it has no data to resolve
      // or components to configure.
      byMapId_[o.id] = marker.id();
      return;
    }
    if (!scene_.engine().hasTemplate(o.type)) {
      // Only counted here, so build() logs one line per type instead of one per object. Links to
      // such an object are reported by resolveLinks.
      ++unknownTemplates_[o.type];
      return;
    }
    engine::GameObject* obj = scene_.instantiate(o.type, {local.x, local.y, 0}, &holder);
    if (!obj) return;
    if (!o.name.empty()) obj->setName(o.name);
    if (o.rotation != 0) obj->setLocalRotation(-float(o.rotation));  // the editor turns clockwise
    if (!o.visible) obj->setActive(false);
    auto& data = obj->addComponent<LevelObjectData>();
    data.mapObjectId = o.id;
    data.mapObjectName = o.name;
    data.size = {float(o.width) * ux_, float(o.height) * uy_};
    data.properties = o.properties;
    // A polyline is preferred to a polygon. Points are relative to the object, with y turned
    // upwards: (32, -16) on 16-pixel tiles becomes 2 tiles right and 1 up.
    const auto& points = o.polyline.empty() ? o.polygon : o.polyline;
    for (const auto& [px, py] : points) data.path.push_back({float(px) * ux_, -float(py) * uy_});
    data.closedPath = o.polyline.empty() && !o.polygon.empty();
    data.ellipse = o.ellipse;
    byMapId_[o.id] = obj->id();
    placed_.push_back(obj->id());
  }

  // Works in two passes, so that all links are filled in before the first component is configured.
  // Objects are looked up by id and skipped if they no longer exist.
  void resolveLinks() {
    for (uint64_t id : placed_) {
      engine::GameObject* obj = scene_.findById(id);
      if (!obj) continue;
      auto* data = obj->getComponent<LevelObjectData>();
      if (!data) continue;
      for (const TiledProperty& p : data->properties.list) {
        // An object property of 0 links to nothing and gives no warning.
        if (p.type == TiledProperty::Type::Object && p.intValue != 0) {
          auto it = byMapId_.find(p.intValue);
          if (it != byMapId_.end())
            data->links[p.name] = it->second;
          else
            engine::log::warn("level ", map_.file.filename().string(), ": object ",
                              data->mapObjectId, " links '", p.name, "' to object ", p.intValue,
                              ", which is not placed");
        } else if (p.type == TiledProperty::Type::String) {
          // Any string property whose value is a layer's name also becomes a link to that layer.
          // Other strings are ordinary values, so a miss is silent.
          auto it = layersByName_.find(p.stringValue);
          if (it != layersByName_.end()) data->links[p.name] = it->second;
        }
      }
    }
    // Looks each object up again, because configuring an earlier one may have changed the scene.
    for (uint64_t id : placed_)
      if (engine::GameObject* obj = scene_.findById(id))
        if (auto* data = obj->getComponent<LevelObjectData>())
          for (auto* c : obj->getComponents<LevelConfigurable>()) c->configureFromLevel(*data);
  }

  engine::Scene& scene_;
  const TiledMap& map_;
  float ux_ = 1, uy_ = 1;
  int bottomRow_ = 0;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* mainTerrain_ = nullptr;
  std::vector<engine::GameObject*> topLevelBounds_;
  std::map<std::string, int, std::less<>> unknownTemplates_;
  // Map object id to scene object id; holds markers and template instances, not the areas made
  // from tiles.
  std::map<int64_t, uint64_t> byMapId_;
  std::multimap<std::string, uint64_t, std::less<>> layersByName_;
  std::vector<uint64_t> placed_;
};

}  // namespace

// Returns an empty string for a good map. Types are tested before values, so the later tests can
// read them without checking again.
std::string checkLevel(const TiledMap& map) {
  const TiledProperties& p = map.properties;
  // An absent property is no fault; only one of the wrong type is.
  auto expect = [&](const char* name, std::initializer_list<TiledProperty::Type> types,
                    const char* what) -> std::string {
    const TiledProperty* prop = p.find(name);
    if (!prop) return {};
    for (auto t : types)
      if (prop->type == t) return {};
    return std::string("map property '") + name + "' should be " + what;
  };
  for (std::string fault :
       {expect("levelType", {TiledProperty::Type::String, TiledProperty::Type::Int},
               "a theme name or number"),
        expect("scoreUpdate", {TiledProperty::Type::Int}, "an int"),
        expect("levelTime", {TiledProperty::Type::Int}, "an int (seconds)"),
        expect("foreground", {TiledProperty::Type::String}, "a string (a sprite \"group/name\")"),
        expect("background", {TiledProperty::Type::String}, "a string (a sprite \"group/name\")"),
        expect("music", {TiledProperty::Type::String}, "a string (a clip name)"),
        expect("mainMusic", {TiledProperty::Type::String}, "a string (a clip name)"),
        expect("castleMusic", {TiledProperty::Type::String}, "a string (a clip name)")})
    if (!fault.empty()) return fault;
  if (const TiledProperty* lt = p.find("levelType");
      lt && lt->type == TiledProperty::Type::String && !enumFromName<LevelType>(lt->stringValue))
    return "map property 'levelType': '" + lt->stringValue +
           "' is not a theme (Castle_World, World_1...)";
  if (const TiledProperty* t = p.find("levelTime");
      t && (t->intValue < kMinLevelTime || t->intValue > kMaxLevelTime))
    return "map property 'levelTime' should be " + std::to_string(kMinLevelTime) + " to " +
           std::to_string(kMaxLevelTime) + " seconds, not " + std::to_string(t->intValue);
  // Tile maps have a single cellSize for both axes, so oblong tiles could not be laid out.
  if (map.tileWidth != map.tileHeight) return "tiles must be square";
  std::string roleFault;
  forEachLayer(map.layers, [&](const TiledLayer& layer) {
    // Keeps the first fault in the order of the walk. A conflict between property and class is not
    // a fault; the build only warns about it.
    if (roleFault.empty()) roleFault = resolveRole(layer).fault;
  });
  return roleFault;
}

// Does not call checkLevel: a map with faults is still built, using the fallbacks above.
engine::GameObject& buildLevel(engine::Scene& scene, const TiledMap& map, engine::Vec3 position) {
  return Builder(scene, map).build(position);
}

}  // namespace teko::level
