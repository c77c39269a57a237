#pragma once
// What a level file says about one placed object: its custom properties and the objects its
// object-typed properties link to. The level builder attaches it to every object it instantiates
// from a template, before the object's behaviours wake up, so they can read it in awake. A
// behaviour that prefers to be told implements LevelConfigurable: the builder calls it once all
// objects of the level exist (links resolve), still before any awake.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/level/TiledMap.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace teko {

class LevelObjectData : public engine::Component {
 public:
  int64_t mapObjectId = 0;  // the object's id in the map file
  std::string mapObjectName;
  engine::Vec2 size;  // the object's box in world units (0 for points)
  // A polyline or polygon object's points, in world units relative to the object's origin (its
  // first point), y up; empty for other shapes. A polygon's path closes on its first point.
  std::vector<engine::Vec2> path;
  bool closedPath = false;  // drawn as a polygon
  bool ellipse = false;     // drawn as an ellipse (a circle: `size` gives its diameters)
  level::TiledProperties properties;

  // Typed property reads; the fallback when missing or of another type.
  std::string getString(std::string_view name, std::string fallback = {}) const {
    return properties.getString(name, std::move(fallback));
  }
  int getInt(std::string_view name, int fallback = 0) const {
    return properties.getInt(name, fallback);
  }
  float getFloat(std::string_view name, float fallback = 0) const {
    return properties.getFloat(name, fallback);
  }
  bool getBool(std::string_view name, bool fallback = false) const {
    return properties.getBool(name, fallback);
  }
  engine::Color getColor(std::string_view name,
                         engine::Color fallback = engine::Color::white()) const;
  // An enum property written as the member's name (string) or its number (int).
  template <typename E>
  E getEnum(std::string_view name, E fallback) const;
  // The object an object-typed property points at, or a layer (group) named by a string property;
  // nullptr when unset or gone.
  engine::GameObject* link(std::string_view name) const;

  // Filled by the builder.
  std::map<std::string, uint64_t, std::less<>> links;  // property name -> scene object id
};

class LevelConfigurable {
 public:
  virtual ~LevelConfigurable() = default;
  virtual void configureFromLevel(const LevelObjectData& data) = 0;
};

}  // namespace teko

#include "core/Enums.h"

template <typename E>
E teko::LevelObjectData::getEnum(std::string_view name, E fallback) const {
  const level::TiledProperty* p = properties.find(name);
  if (!p) return fallback;
  if (p->type == level::TiledProperty::Type::Int)
    return enumFromInt<E>(static_cast<int>(p->intValue)).value_or(fallback);
  if (p->type == level::TiledProperty::Type::String)
    return enumFromName<E>(p->stringValue).value_or(fallback);
  return fallback;
}
