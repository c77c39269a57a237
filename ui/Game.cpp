#include "ui/Game.h"

#include "core/CoreRegistry.h"
#include "core/LaunchOptions.h"
#include "enemies/EnemiesRegistry.h"
#include "objects/ObjectsRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runner.h"
#include "player/PlayerRegistry.h"
#include "services/PushMessaging.h"
#include "services/Services.h"
#include "services/ServicesRegistry.h"
#include "ui/UiRegistry.h"

namespace teko {

std::string setupGame(engine::Engine& engine, const engine::RunnerOptions& options) {
  LaunchOptions& launch = LaunchOptions::of(engine);
  launch.level = options.level;
  launch.levelFile = options.levelFile;
  launch.cheats = options.cheats;
  // The outside services first: the other folders' set-ups may hand them their game side.
  registerServices(engine);
  registerCore(engine);
  registerPlayer(engine);
  registerEnemies(engine);
  registerObjects(engine);
  registerUi(engine);
  if (!options.pushMessage.empty()) {
    // Checked as a JSON object by the option reader; the rest of its form here.
    std::string why;
    if (auto message = PushMessage::parse(options.pushMessage, why))
      Services::of(engine).pushMessaging().post(std::move(*message));
    else
      engine::log::warn("--push-message: ", why, "; no message delivered");
  }
  if (options.level || !options.levelFile.empty()) return "GameScene";
  if (engine.hasScene("MenuScene")) return "MenuScene";
  if (engine.hasScene("GameScene")) return "GameScene";
  return {};
}

}  // namespace teko
