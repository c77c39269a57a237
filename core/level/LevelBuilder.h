#pragma once
// Turns a map read by TiledMap into scene objects under one root object "Level": a tile map
// object per tile layer (the terrain solid and tagged "Physics"), groups as parent objects,
// placed objects instantiated from object templates by their type, and the map's theme, background
// and score behaviours on the root. See docs/levels.md for what each layer and property means.
#include <string>

#include "core/level/TiledMap.h"
#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace teko::level {

// Checks what the game reads beyond the file format (the map properties' types and values).
// Returns a one-line fault, or empty when the map is fit to build.
std::string checkLevel(const TiledMap& map);

// Builds the level (inside a build scope of its own: the objects wake up when it returns).
// Objects naming a template that does not exist are skipped with one warning per template name.
engine::GameObject& buildLevel(engine::Scene& scene, const TiledMap& map,
                               engine::Vec3 position = {});

// World units per map pixel: a tile is 2 units.
inline constexpr float kTileUnits = 2.f;

}  // namespace teko::level
