#pragma once
// What the menus keep for the whole run and never save: whether the menu was shown yet, the level
// reward's streak counters, the hidden unlock of every level and the wheel's spin id. One per
// game set-up (an engine extension), so a second set-up in one process starts afresh.
#include <string>

#include "platform/Engine.h"

namespace teko {

struct MenuRunState : engine::EngineExtension {
  static MenuRunState& of(engine::Engine& engine) { return engine.extension<MenuRunState>(); }

  static constexpr int kFirstStreakMultiplier = 3;

  bool firstStart = true;  // the title shows on the first visit of the run, the map afterwards
  int levelsFinishedInSession = 0;
  int howMuchMoreCoinsForLevelsFinish = kFirstStreakMultiplier;
  int rewardRandomWindow = 0;  // the amount of the last level or fairy-queen pick, before tripling
  bool unlockAllLevels = false;  // the developers' five taps on the palm (with --cheats only)
  std::string sessionSpinId;
};

}  // namespace teko
