#pragma once
// The boss's part of the runner's trace: where the level's boss is and the lives it has left, so
// that a replay (and the level solver's triggers) can follow a fight. Levels without a boss write
// nothing, which keeps their traces as they were.
namespace engine {
class Engine;
}

namespace teko {

void registerBossTrace(engine::Engine& engine);

}  // namespace teko
