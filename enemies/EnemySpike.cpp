/*
 * Stores the rotation relative to the parent, once, at start.
 */
#include "enemies/EnemySpike.h"

#include "platform/GameObject.h"

namespace teko {

void EnemySpike::start() { initZRotation = gameObject().localRotation(); }

}  // namespace teko
