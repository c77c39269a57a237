/*
 * Turns a tile map's local bounds into level edges in GameManager, once, when the component
 * starts. The map is looked up in two steps, the override child first and the own object second;
 * with neither, the four stored edges stay as they were.
 */
#include "core/InitializeTilemap.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/Tilemap.h"

namespace teko {

void InitializeTilemap::start() {
  engine::GameObject* chosen = gameObject().findChild("BoundsTilemap");
  engine::Tilemap* map = nullptr;
  // An inactive BoundsTilemap is a switched-off override: the main map's own bounds apply.
  if (chosen && chosen->activeInHierarchy()) map = chosen->getComponent<engine::Tilemap>();
  if (!map) {
    engine::log::info("InitializeTilemap: no active BoundsTilemap, bounds from '",
                      gameObject().name(), "'");
    chosen = &gameObject();
    map = getComponent<engine::Tilemap>();
  }
  if (!map) {
    engine::log::warn("InitializeTilemap: '", gameObject().name(),
                      "' has no tile map; bounds unchanged");
    return;
  }
  // The bounds are relative to the map's object, so its position is added: at x 9, local bounds
  // from 0 to 20 give the edges 9 and 29.
  engine::Vec3 p = chosen->position();
  engine::Rect b = map->localBounds();
  GameManager& gm = GameManager::instance();
  gm.mapBoundsMin = p.x + b.x;
  gm.mapBoundsBottom = p.y + b.y;
  gm.mapBoundsMax = p.x + b.xMax();
  gm.mapBoundsTop = p.y + b.yMax();
}

}  // namespace teko
