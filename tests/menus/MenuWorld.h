#pragma once
// The game in the test's process for the menus: the flow tests' world (tests/flow/FlowWorld.h),
// an advert service whose rewarded videos the test plays by hand, and the ways to the menu scene.
#include <string>
#include <string_view>
#include <vector>

#include "services/Adverts.h"
#include "tests/flow/FlowWorld.h"
#include "ui/GameRewards.h"
#include "ui/StartGame.h"

namespace teko::menutest {

using flowtest::FlowWorld;

// Rewarded videos that open when asked (while `available`); the test reports the reward and
// the close through GameRewards as the advert controller would.
class VideoAdverts : public Adverts {
 public:
  VideoAdverts() { previous_ = setAdverts(this); }
  ~VideoAdverts() override { setAdverts(previous_); }
  bool present() const override { return true; }
  bool rewardedAvailable() const override { return available; }
  bool showRewarded(std::string_view placement) override {
    if (!available) return false;
    shown.emplace_back(placement);
    return true;
  }
  bool available = true;
  std::vector<std::string> shown;

 private:
  Adverts* previous_ = nullptr;
};

template <typename World>
GameRewards& rewards(World& w) {
  return GameRewards::of(w.engine());
}

// The menu scene, loaded now; the privacy dialog was confirmed before unless told otherwise.
inline StartGame* openMenu(FlowWorld& w) {
  w.engine().prefs().setInt("COOKIES_DISPLAYED", 1);
  w.engine().loadSceneNow("MenuScene");
  w.frames(2);
  return w.engine().scene().findComponent<StartGame>();
}

// The game started as the executable starts it: in the menu scene, on a fresh run.
class MenuStartWorld {
 public:
  explicit MenuStartWorld(const std::function<void(engine::Preferences&)>& prefs = {}) {
    engine::log::setQuiet(true);
    testsupport::freshGameState();
    engine_ = testsupport::headlessGameEngine();
    engine_->prefs().setInt("COOKIES_DISPLAYED", 1);
    if (prefs) prefs(engine_->prefs());
    engine::RunnerOptions options;
    options.levelFile = (flowtest::kMaps / "finish.tmj").string();
    setupGame(*engine_, options);
    engine_->loadSceneNow("MenuScene");
    frames(2);
  }
  ~MenuStartWorld() {
    engine_.reset();
    engine::log::setQuiet(false);
  }
  engine::Engine& engine() { return *engine_; }
  StartGame* menu() { return engine_->scene().findComponent<StartGame>(); }
  void frames(int n) { testsupport::stepFrames(*engine_, n); }
  void press(engine::KeyCode k) {
    engine::Input::get()->injectKey(k, true);
    frames(1);
    engine::Input::get()->injectKey(k, false);
    frames(1);
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace teko::menutest
