// Registers this folder's scenes, object templates and trace writers with the engine.
#include "core/Game.h"
#include "platform/Engine.h"

namespace teko {

void registerUi(engine::Engine& /*engine*/) {}

}  // namespace teko
