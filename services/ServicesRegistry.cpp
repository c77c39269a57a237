// Registers this folder's scenes, object templates and trace writers with the engine.
#include "services/ServicesRegistry.h"

#include "platform/Engine.h"

namespace teko {

void registerServices(engine::Engine& /*engine*/) {}

}  // namespace teko
