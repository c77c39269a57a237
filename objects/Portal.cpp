/*
 * Replaces the exit only when the map's link yields an object; otherwise moveToPosition keeps its
 * value.
 */
#include "objects/Portal.h"

namespace teko {

void Portal::configureFromLevel(const LevelObjectData& data) {
  if (engine::GameObject* target = data.link("moveToPosition")) moveToPosition = target;
}

}  // namespace teko
