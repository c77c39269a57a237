#pragma once
// The platforms' object templates (objects/PlatformsRegistry.cpp).
namespace engine {
class Engine;
}

namespace teko {

void registerPlatforms(engine::Engine& engine);

}  // namespace teko
