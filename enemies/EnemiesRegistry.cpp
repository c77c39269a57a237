// Registers this folder's scenes, object templates and trace writers with the engine.
#include "enemies/EnemiesRegistry.h"

#include "platform/Engine.h"

namespace teko {

void registerEnemies(engine::Engine& /*engine*/) {}

}  // namespace teko
