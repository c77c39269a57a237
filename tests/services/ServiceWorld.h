/*
 * Builds a complete running game for a test and drives it frame by frame. A test picks the scene,
 * map and preferences through Options, the constructor turns them into an engine with its scene
 * loaded, and the test then advances it with frame, frames, seconds or until. The accessors reach
 * the services through the engine, but the game manager and the menus through global access
 * points, so two worlds should not be alive together.
 */
#pragma once
// The whole game in the test's process with its data folder, so its outside services run as in
// the executable: a headless engine (frames of 1/60 s, the services' clock moving with them),
// the keyboard and the interface, every folder registered, and the built-in advert service when
// the data folder's settings.json asks for it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Runner.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "services/AdsController.h"
#include "services/HouseAdverts.h"
#include "services/Services.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/GameSteps.h"
#include "ui/Game.h"
#include "ui/GameMenusController.h"

namespace teko::servicetest {

inline const std::filesystem::path kFlowMaps =
    std::filesystem::path(TEKO_TEST_DIR) / "flow" / "maps";

class ServiceWorld {
 public:
  struct Options {
    bool adverts = true;
    std::string scene = "GameScene";
    std::string map = "finish.tmj";
    std::string pushMessage;
    // Runs on the new engine's preferences before setupGame, so the game starts with the values it
    // writes.
    std::function<void(engine::Preferences&)> prefs;
    static Options level(std::string map) {
      Options o;
      o.map = std::move(map);
      return o;
    }
    static Options menu() {
      Options o;
      o.scene = "MenuScene";
      return o;
    }
  };

  // The steps depend on their order: the global game state is reset first, settings.json is
  // written before the engine opens the folder, and the scene is loaded last, once setupGame has
  // run.
  explicit ServiceWorld(const std::filesystem::path& dataDir, Options o) : options_(std::move(o)) {
    engine::log::setQuiet(true);
    testsupport::freshGameState();
    // A settings.json the test wrote itself is left as it is, even with adverts on.
    if (options_.adverts && !std::filesystem::exists(dataDir / "settings.json"))
      std::ofstream(dataDir / "settings.json") << R"({"advertService": "builtin"})";
    engine_ = testsupport::headlessGameEngine(dataDir);
    if (options_.prefs) options_.prefs(engine_->prefs());
    engine::RunnerOptions ro;
    // The map counts only for GameScene; with MenuScene levelFile stays empty.
    if (options_.scene == "GameScene") ro.levelFile = (kFlowMaps / options_.map).string();
    ro.pushMessage = options_.pushMessage;
    setupGame(*engine_, ro);
    engine_->loadSceneNow(options_.scene);
  }
  // The engine goes first, so that its shutdown is still quiet when logging is turned back on.
  ~ServiceWorld() {
    engine_.reset();
    engine::log::setQuiet(false);
  }

  engine::Engine& engine() { return *engine_; }
  Services& services() { return Services::of(*engine_); }
  AdsController* ads() { return services().ads(); }
  HouseAdverts* house() { return services().houseAdverts(); }
  GameManager& gm() { return GameManager::instance(); }
  // Null while no player is registered with the manager, so wait with playing() before using it.
  PlayerController* hero() { return gm().playerController.get(); }
  GameMenusController* menus() { return GameMenusController::current(); }
  float timeScale() { return engine_->time().timeScale; }

  void frame() { engine_->step(1.0 / 60.0); }
  void frames(int n) { testsupport::stepFrames(*engine_, n); }
  // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames, and int(20.3) gives 20.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // The default limit of 3000 frames is 50 s of game time.
  bool until(const std::function<bool()>& done, int limit = 3000) {
    return testsupport::stepUntil(*engine_, done, limit);
  }
  bool playing() {
    return until([&] { return testsupport::levelIsPlaying(*engine_); });
  }

 private:
  Options options_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace teko::servicetest
