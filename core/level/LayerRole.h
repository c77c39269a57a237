#pragma once
// What a layer of a level map is for. A layer names its role in one of three places, read in this
// order: its custom property `role` (a string; every editor version keeps it), its class (the
// editor's Class field, which older editors drop on save), and its name (`Terrain`, `Ground`,
// `HiddenPlace`, `BoundsTilemap`). A layer named `BoundsTilemap` is always the bounds: the game
// finds the bounds by that name. See docs/levels.md.
#include <optional>
#include <string>
#include <string_view>

#include "core/level/TiledMap.h"

namespace teko::level {

enum class LayerRole {
  None,         // object and image layers; groups that are not bonus areas
  Terrain,      // solid ground with its tile triggers
  Decoration,   // drawn only
  Bounds,       // never drawn: the map bounds
  HiddenPlace,  // drawn in front, with a trigger the hero fades it by
  BonusArea,    // a group holding a bonus room
};

// The name a role is written as in a map ("Terrain", "BoundsTilemap"...); empty for None.
std::string_view roleName(LayerRole role);
// A role by its written name; nullopt when the name is none of them.
std::optional<LayerRole> roleNamed(std::string_view name);

struct ResolvedRole {
  LayerRole role = LayerRole::None;
  // A one-line fault of the file (a `role` that is no role, or not one for this kind of layer);
  // empty when the role is fine.
  std::string fault;
  // Set when the `role` property and the class name different roles: the property counts.
  std::string conflict;
};

ResolvedRole resolveRole(const TiledLayer& layer);

}  // namespace teko::level
