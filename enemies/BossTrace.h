#pragma once
// The boss's part of the runner's trace: where the level's boss is, the lives it has left and
// whether its arena is closed (1, as a number, so that a trigger line can wait for it), so
// that a replay (and the level solver's triggers) can follow a fight. Levels without a boss write
// nothing, which keeps their traces as they were.
namespace engine {
class Engine;
}

namespace teko {

void registerBossTrace(engine::Engine& engine);

}  // namespace teko
