#pragma once
// Stepping the whole game in a test: 1/60 s frames, waiting for a condition, and the condition
// that a level is being played (past the start banner, the HUD up and the game running).
#include <filesystem>
#include <functional>
#include <memory>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/GameMenusController.h"

namespace testsupport {

// The game state a new player starts a level with: level 1, no coins or bullets, no checkpoint.
inline void freshGameState() {
  teko::GameManager& gm = teko::GameManager::instance();
  gm.Reset();
  gm.CurrentLevel = 1;
  gm.setCoins(0);
  gm.setBulletsCount(0);
  gm.checkpointReached = false;
}

// A headless engine with the keyboard and the interface; the preferences live in `dataDir`, or
// in memory when it is empty.
inline std::unique_ptr<engine::Engine> headlessGameEngine(
    const std::filesystem::path& dataDir = {}) {
  engine::EngineConfig config;
  config.headless = true;
  config.dataDir = dataDir;
  auto e = std::make_unique<engine::Engine>(config);
  e->addModule(std::make_unique<engine::Input>());
  e->addModule(std::make_unique<engine::UiSystem>(*e));
  return e;
}

inline void stepFrames(engine::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.step(1.0 / 60.0);
}

// Steps until `done` holds (at most `limit` frames); false when it never did.
inline bool stepUntil(engine::Engine& engine, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    engine.step(1.0 / 60.0);
  }
  return done();
}

// The middle of an interface object, in canvas units.
inline engine::Vec2 centreOf(engine::GameObject& o) {
  engine::Rect r = o.getComponent<engine::RectTransform>()->canvasRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// A mouse click at `at` (canvas units): the pointer moves there, goes down for a frame, goes up.
inline void mouseClick(engine::Engine& engine, engine::Vec2 at) {
  const int mouse = engine::PointerEvent::kMousePointer;
  engine::Input::get()->injectPointer({mouse, engine::PointerAction::Move, at.x, at.y});
  engine::Input::get()->injectPointer({mouse, engine::PointerAction::Down, at.x, at.y});
  engine.step(1.0 / 60.0);
  engine::Input::get()->injectPointer({mouse, engine::PointerAction::Up, at.x, at.y});
  engine.step(1.0 / 60.0);
}

inline bool levelIsPlaying(engine::Engine& engine) {
  auto* m = teko::GameMenusController::current();
  return m && teko::GameManager::instance().playerController.get() &&
         !m->GetReadyGUI->activeSelf() && engine.time().timeScale == 1 && m->MainGUI->activeSelf();
}

}  // namespace testsupport
