/*
 * Turns stored level data into engine values on request: colour properties into engine colours,
 * link names into scene objects.
 */
#include "core/level/LevelObjectData.h"

#include "platform/Scene.h"

namespace teko {

engine::Color LevelObjectData::getColor(std::string_view name, engine::Color fallback) const {
  const level::TiledProperty* p = properties.find(name);
  if (!p || p->type != level::TiledProperty::Type::Color) return fallback;
  const level::TiledColor& c = p->colorValue;
  return engine::Color::rgba8(c.r, c.g, c.b, c.a);
}

engine::GameObject* LevelObjectData::link(std::string_view name) const {
  auto it = links.find(name);
  if (it == links.end()) return nullptr;
  // The link holds an id, so an object removed since then comes back as null.
  engine::GameObject* o = scene().findById(it->second);
  return o && !o->isDestroyed() ? o : nullptr;
}

}  // namespace teko
