#pragma once
// The blocks' and items' object templates (the names the maps use).
namespace engine {
class Engine;
}

namespace teko {

void registerBlocks(engine::Engine& engine);

}  // namespace teko
