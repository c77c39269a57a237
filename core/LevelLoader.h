#pragma once
// The level scene's loader: resets the per-level game state and builds the level of
// GameManager::CurrentLevel from its map file "Levels_Short/Level<n>" (assets/Levels_Short/
// Level<n>.tmj), or the file given with --level-file, at x = 9. A missing or broken file logs one
// line naming the file and the fault and loads level 1 instead; CurrentLevel keeps its number.
#include <optional>
#include <string>

#include "platform/Component.h"

namespace teko {

namespace level {
struct TiledMap;
}

class LevelLoader : public engine::Component {
 public:
  // Builds the level now (once); GameScene calls it so the hero can be placed at the start point.
  engine::GameObject* load();
  engine::GameObject* level() const { return level_; }

  void awake() override { load(); }

  // The map file of a level number ("Levels_Short/Level<n>" in the asset folder), if it exists.
  static std::optional<std::string> levelFile(int number);
  // Reads and checks a map file; nullopt and a one-line reason on failure.
  static std::optional<level::TiledMap> readLevel(const std::string& file, std::string& error);

 private:
  bool loaded_ = false;
  engine::GameObject* level_ = nullptr;
};

}  // namespace teko
