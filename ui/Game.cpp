/*
 * Copies the runner's options into the engine's launch options, lets each folder register what it
 * provides, and then names the first scene.
 */
#include "ui/Game.h"

#include "core/CoreRegistry.h"
#include "core/LaunchOptions.h"
#include "enemies/EnemiesRegistry.h"
#include "objects/ObjectsRegistry.h"
#include "platform/Engine.h"
#include "platform/Runner.h"
#include "player/PlayerRegistry.h"
#include "services/ServicesRegistry.h"
#include "ui/UiRegistry.h"

namespace teko {

std::string setupGame(engine::Engine& engine, const engine::RunnerOptions& options) {
  LaunchOptions& launch = LaunchOptions::of(engine);
  launch.level = options.level;
  launch.levelFile = options.levelFile;
  launch.cheats = options.cheats;
  registerCore(engine);
  registerPlayer(engine);
  registerEnemies(engine);
  registerObjects(engine);
  registerUi(engine);
  registerServices(engine);
  // A requested level skips the menu. The hasScene() checks below depend on the registrations
  // above, and an empty name means neither scene is known.
  if (options.level || !options.levelFile.empty()) return "GameScene";
  if (engine.hasScene("MenuScene")) return "MenuScene";
  if (engine.hasScene("GameScene")) return "GameScene";
  return {};
}

}  // namespace teko
