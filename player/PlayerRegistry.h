#pragma once
// Registers this folder's scenes, object templates and trace writers with the engine.
namespace engine {
class Engine;
}

namespace teko {

void registerPlayer(engine::Engine& engine);

}  // namespace teko
