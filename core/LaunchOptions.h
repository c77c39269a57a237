#pragma once
// What the command line asked of this game set-up, kept with its engine: read by the level loader
// (which level to play first) and the hero (cheat keys).
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace teko {

struct LaunchOptions : engine::EngineExtension {
  std::optional<int> level;  // --level N: the first level scene of the run plays level N
  std::string levelFile;     // --level-file PATH: play this map instead of a stored level
  bool cheats = false;       // --cheats: the developer keys act
  // The level number the --level-file map stands for: the one current when it was first played,
  // so a restart replays the file while "next level" moves on to the stored levels. 0: not yet.
  int levelFileNumber = 0;

  // The running engine's options (defaults when the game was set up without a command line).
  static LaunchOptions& of(engine::Engine& engine) { return engine.extension<LaunchOptions>(); }
};

}  // namespace teko
