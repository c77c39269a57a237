#pragma once
namespace engine {
class Engine;
}

namespace teko {

// The enemy kinds with behaviours of their own, their projectiles, the four bosses and the
// pieces of a boss's arena (CastRegistry.cpp).
void registerCast(engine::Engine& engine);

}  // namespace teko
