/*
 * Gives the engine buildGameScene under the scene name "GameScene".
 */
#include "core/level/LevelRegistry.h"

#include "platform/Engine.h"

namespace teko {

void registerLevelTemplates(engine::Engine& engine) {
  engine.registerScene("GameScene", buildGameScene);
}

}  // namespace teko
