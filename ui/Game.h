#pragma once
// The game's start-up: every folder registers its scenes, object templates and trace writers,
// and the runner's options choose the first scene.
#include <string>

namespace engine {
class Engine;
struct RunnerOptions;
}  // namespace engine

namespace teko {

// Returns the name of the first scene.
std::string setupGame(engine::Engine& engine, const engine::RunnerOptions& options);

}  // namespace teko
