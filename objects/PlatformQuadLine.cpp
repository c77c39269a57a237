/*
 * Rewrites both ends of the line from the two objects' current positions, and leaves it as it was
 * while either object or the renderer is missing.
 */
#include "objects/PlatformQuadLine.h"

#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace teko {

void PlatformQuadLine::lateUpdate() {
  auto* line = getComponent<engine::LineRenderer>();
  if (!line || !platform || !parent) return;
  line->setPositions({platform->position().xy(), parent->position().xy()});
}

}  // namespace teko
