#pragma once
// The whole game in the test's own process: a headless engine with the keyboard and the
// interface, every subsystem registered as the executable does, and one of the flow fixture maps
// as level 1. Steps 1/60 s frames; the preferences live in memory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Runner.h"
#include "platform/ui/UiSystem.h"
#include "player/FinishRules.h"
#include "player/PlayerController.h"
#include "services/Adverts.h"
#include "services/AnalyticsEvents.h"
#include "tests/flow/FlowRun.h"
#include "tests/support/GameSteps.h"
#include "ui/Game.h"
#include "ui/GameMenusController.h"

namespace teko::flowtest {

// Records every analytics event while alive.
class RecordedEvents : public AnalyticsEvents {
 public:
  RecordedEvents() { previous_ = setAnalyticsEvents(this); }
  ~RecordedEvents() override { setAnalyticsEvents(previous_); }
  void logEvent(std::string_view name, const Params&) override { names.emplace_back(name); }
  int count(std::string_view name) const {
    int n = 0;
    for (auto& s : names) n += s == name;
    return n;
  }
  std::vector<std::string> names;

 private:
  AnalyticsEvents* previous_ = nullptr;
};

// An advert service with an interstitial always ready and allowed, while alive.
class ReadyAdverts : public Adverts {
 public:
  ReadyAdverts() { previous_ = setAdverts(this); }
  ~ReadyAdverts() override { setAdverts(previous_); }
  bool isInterstitialReady() const override { return true; }
  bool checkIfCanShowInterstitial() const override { return true; }
  void showInterstitial(std::string_view placement) override { shown.emplace_back(placement); }
  std::vector<std::string> shown;

 private:
  Adverts* previous_ = nullptr;
};

class FlowWorld {
 public:
  // `map` is a fixture of tests/flow/maps or a path. `prefs` runs on the fresh preference store
  // before the level loads.
  explicit FlowWorld(const std::string& map,
                     const std::function<void(engine::Preferences&)>& prefs = {}) {
    engine::log::setQuiet(true);
    testsupport::freshGameState();
    engine_ = testsupport::headlessGameEngine();
    if (prefs) prefs(engine_->prefs());
    engine::RunnerOptions options;
    options.levelFile = map.find('/') == std::string::npos ? (kMaps / map).string() : map;
    setupGame(*engine_, options);
    engine_->loadSceneNow("GameScene");
  }
  ~FlowWorld() {
    engine_.reset();
    engine::log::setQuiet(false);
  }

  engine::Engine& engine() { return *engine_; }
  GameManager& gm() { return GameManager::instance(); }
  PlayerController* hero() { return gm().playerController.get(); }
  GameMenusController* menus() { return GameMenusController::current(); }
  LevelEndRecord* record() { return engine_->scene().findExtension<LevelEndRecord>(); }
  float timeScale() { return engine_->time().timeScale; }

  void frame() { engine_->step(1.0 / 60.0); }
  void frames(int n) { testsupport::stepFrames(*engine_, n); }
  // Steps until `done` holds (at most `limit` frames); false when it never did.
  bool until(const std::function<bool()>& done, int limit = 2000) {
    return testsupport::stepUntil(*engine_, done, limit);
  }
  // Past the start banner: the game runs and the HUD is up.
  bool playing() {
    return until([&] { return testsupport::levelIsPlaying(*engine_); });
  }
  void key(engine::KeyCode k, bool down) { engine::Input::get()->injectKey(k, down); }
  void press(engine::KeyCode k) {
    key(k, true);
    frame();
    key(k, false);
    frame();
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace teko::flowtest
