#pragma once
// The hazards' and traps' object templates (enemies/HazardsRegistry.cpp).
namespace engine {
class Engine;
}

namespace teko {

void registerHazards(engine::Engine& engine);

}  // namespace teko
