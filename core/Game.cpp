/*
 * Keeps the launch options for later readers, registers the subsystems and names the first scene.
 */
#include "core/Game.h"

#include "platform/Engine.h"
#include "platform/Runner.h"

namespace teko {

LaunchOptions& launchOptions() {
  static LaunchOptions options;
  return options;
}

std::string setupGame(engine::Engine& engine, const engine::RunnerOptions& options) {
  launchOptions().level = options.level;
  launchOptions().levelFile = options.levelFile;
  registerCore(engine);
  registerPlayer(engine);
  registerEnemies(engine);
  registerObjects(engine);
  registerUi(engine);
  registerServices(engine);
  // An explicit level or map skips the menu. The checks below need the registrations done first;
  // an empty name means neither scene exists.
  if (options.level || !options.levelFile.empty()) return "GameScene";
  if (engine.hasScene("MenuScene")) return "MenuScene";
  if (engine.hasScene("GameScene")) return "GameScene";
  return {};
}

}  // namespace teko
