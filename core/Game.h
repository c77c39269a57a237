#pragma once
// The game's start-up: every subsystem registers its scenes, object templates and trace writers,
// and the runner's options choose the first scene.
#include <optional>
#include <string>

namespace engine {
class Engine;
struct RunnerOptions;
}  // namespace engine

namespace teko {

// What the command line asked for, read by the level loader and the menu.
struct LaunchOptions {
  std::optional<int> level;  // --level N
  std::string levelFile;     // --level-file PATH: play this map instead of a stored level
};
LaunchOptions& launchOptions();

// Returns the name of the first scene.
std::string setupGame(engine::Engine& engine, const engine::RunnerOptions& options);

// One registration function per subsystem folder (core/, player/, enemies/, objects/, ui/,
// services/), each in that folder's Registry file.
void registerCore(engine::Engine& engine);
void registerPlayer(engine::Engine& engine);
void registerEnemies(engine::Engine& engine);
void registerObjects(engine::Engine& engine);
void registerUi(engine::Engine& engine);
void registerServices(engine::Engine& engine);

}  // namespace teko
