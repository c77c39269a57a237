/*
 * Looks for a tile map through the object's parents at start, and does nothing without one.
 */
#include "objects/HiddenPlaceController.h"

#include "platform/GameObject.h"
#include "platform/render/Tilemap.h"

namespace teko {

void HiddenPlaceController::start() {
  if (auto* map = gameObject().getComponentInParent<engine::Tilemap>()) map->setColor({1, 1, 1, 1});
}

}  // namespace teko
