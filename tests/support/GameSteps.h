#pragma once
// Stepping the whole game in a test: 1/60 s frames, waiting for a condition, and the condition
// that a level is being played (past the start banner, the HUD up and the game running).
#include <functional>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "ui/GameMenusController.h"

namespace testsupport {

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

inline bool levelIsPlaying(engine::Engine& engine) {
  auto* m = teko::GameMenusController::current();
  return m && teko::GameManager::instance().playerController.get() &&
         !m->GetReadyGUI->activeSelf() && engine.time().timeScale == 1 && m->MainGUI->activeSelf();
}

}  // namespace testsupport
