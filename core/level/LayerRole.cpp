/*
 * Decides which role a map layer plays. resolveRole takes the `role` property, the class and the
 * name in turn and returns the role, with a fault when the property is unusable and a conflict
 * when property and class disagree. It logs nothing itself; both texts are for the caller to
 * report.
 */
#include "core/level/LayerRole.h"

#include <array>
#include <utility>

namespace teko::level {

namespace {

// Read in both directions by roleName and roleNamed, so what one writes the other reads back. None
// is left out and therefore has no written name.
constexpr std::array<std::pair<LayerRole, std::string_view>, 5> kNames = {{
    {LayerRole::Terrain, "Terrain"},
    {LayerRole::Decoration, "Decoration"},
    {LayerRole::Bounds, "BoundsTilemap"},
    {LayerRole::HiddenPlace, "HiddenPlace"},
    {LayerRole::BonusArea, "BonusArea"},
}};

constexpr std::string_view kBoundsName = "BoundsTilemap";

// A bonus area is a group of layers; each other role needs tiles. Object and image layers fit no
// role.
bool fits(LayerRole role, TiledLayer::Type type) {
  if (role == LayerRole::BonusArea) return type == TiledLayer::Type::Group;
  return type == TiledLayer::Type::Tile;
}

// Tile layers without a role from the property or the class go by their name, as they always
// have; anything else is decoration.
LayerRole byName(const TiledLayer& layer) {
  if (layer.type != TiledLayer::Type::Tile) return LayerRole::None;
  if (layer.name == "Terrain" || layer.name == "Ground") return LayerRole::Terrain;
  if (layer.name == "HiddenPlace") return LayerRole::HiddenPlace;
  if (layer.name == kBoundsName) return LayerRole::Bounds;
  return LayerRole::Decoration;
}

// The class of a layer as older maps used it: "Ground" meant terrain too, and a class that is no
// role made a tile layer plain decoration.
LayerRole byClass(const TiledLayer& layer) {
  // Tested before the table, which has no "Ground" entry and would turn such a layer into
  // decoration.
  if (layer.className == "Ground" && layer.type == TiledLayer::Type::Tile)
    return LayerRole::Terrain;
  auto role = roleNamed(layer.className);
  if (role && fits(*role, layer.type)) return *role;
  return layer.type == TiledLayer::Type::Tile ? LayerRole::Decoration : LayerRole::None;
}

}  // namespace

std::string_view roleName(LayerRole role) {
  for (auto& [r, name] : kNames)
    if (r == role) return name;
  return {};
}

std::optional<LayerRole> roleNamed(std::string_view name) {
  for (auto& [r, n] : kNames)
    if (n == name) return r;
  return std::nullopt;
}

ResolvedRole resolveRole(const TiledLayer& layer) {
  ResolvedRole out;
  const std::string where = "layer '" + layer.name + "'";
  std::optional<LayerRole> fromProperty;
  // A faulty property ends the search with role None; class and name are not tried as a
  // substitute.
  if (const TiledProperty* p = layer.properties.find("role")) {
    if (p->type != TiledProperty::Type::String) {
      out.fault = where + ": property 'role' should be a string";
      return out;
    }
    fromProperty = roleNamed(p->stringValue);
    if (!fromProperty) {
      out.fault = where + ": role '" + p->stringValue +
                  "' is not a layer role (Terrain, Decoration, HiddenPlace, BoundsTilemap, "
                  "BonusArea)";
      return out;
    }
    if (!fits(*fromProperty, layer.type)) {
      out.fault = where + ": role '" + p->stringValue + "' is for " +
                  (*fromProperty == LayerRole::BonusArea ? "group layers" : "tile layers");
      return out;
    }
  }
  if (layer.type == TiledLayer::Type::Tile && layer.name == kBoundsName && fromProperty &&
      *fromProperty != LayerRole::Bounds) {
    out.fault = where + ": a layer named BoundsTilemap is the bounds; its role cannot be '" +
                std::string(roleName(*fromProperty)) + "'";
    return out;
  }

  LayerRole role = LayerRole::None;
  // The name comes first, so a class such as "Terrain" cannot turn the bounds into ground. A
  // property that got this far on such a layer already says Bounds.
  if (layer.type == TiledLayer::Type::Tile && layer.name == kBoundsName)
    role = LayerRole::Bounds;
  else if (fromProperty)
    role = *fromProperty;
  else if (!layer.className.empty())
    role = byClass(layer);
  else
    role = byName(layer);

  // byClass reads an unknown class on a tile layer as Decoration, so class "Scenery" conflicts
  // with the property Terrain but not with Decoration.
  if (fromProperty && !layer.className.empty() && byClass(layer) != *fromProperty)
    out.conflict = where + ": its role property says '" + std::string(roleName(*fromProperty)) +
                   "' and its class '" + layer.className + "'; the role property counts";
  out.role = role;
  return out;
}

}  // namespace teko::level
