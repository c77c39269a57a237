/*
 * Picks a map file for the current level, reads and checks it, and builds the level's objects in
 * the scene. The choice goes from the launch options to the stored level to the fallback level,
 * and if none can be read an empty object becomes the root. The work is done once and later calls
 * return the same root, so awake() and an earlier direct call of load() can both ask for it.
 */
#include "core/LevelLoader.h"

#include "core/GameManager.h"
#include "core/LaunchOptions.h"
#include "core/StaticStrings.h"
#include "core/level/LevelBuilder.h"
#include "core/level/TiledMap.h"
#include "platform/Engine.h"

namespace teko {

namespace {
constexpr float kLevelX = 9.f;
constexpr int kFallbackLevel = 1;
}  // namespace

std::optional<std::string> LevelLoader::levelFile(int number) {
  auto found = engine::Engine::get().resources().find("Levels_Short/Level" + std::to_string(number),
                                                      {".tmj"});
  if (!found) return std::nullopt;
  return found->string();
}

// A map that parses but fails checkLevel is refused like an unreadable one, so callers need to
// test only for nullopt.
std::optional<level::TiledMap> LevelLoader::readLevel(const std::string& file, std::string& error) {
  auto map = level::loadMap(file, error);
  if (!map) return std::nullopt;
  if (std::string fault = level::checkLevel(*map); !fault.empty()) {
    error = file + ": " + fault;
    return std::nullopt;
  }
  return map;
}

engine::GameObject* LevelLoader::load() {
  if (loaded_) return level_;
  // Set before the work starts, so a call made during building does not build a second level; it
  // gets null, because level_ is assigned at the end.
  loaded_ = true;
  GameManager& gm = GameManager::instance();
  gm.Reset();

  LaunchOptions& launch = LaunchOptions::of(engine());
  if (launch.level) {
    // The command line's level applies to the first level scene of the run only.
    gm.CurrentLevel = *launch.level;
    launch.level.reset();
  }
  std::string file;
  if (!launch.levelFile.empty()) {
    // The number is pinned on first use: if level 5 is current then, a restart of 5 reads the file
    // again, while level 6 does not match and takes its stored map.
    if (launch.levelFileNumber == 0) launch.levelFileNumber = gm.CurrentLevel;
    if (launch.levelFileNumber == gm.CurrentLevel) file = launch.levelFile;
  }

  std::optional<level::TiledMap> map;
  std::string error;
  if (file.empty()) {
    if (auto stored = levelFile(gm.CurrentLevel))
      file = *stored;
    else
      error = "Levels_Short/Level" + std::to_string(gm.CurrentLevel) + ": no such level";
  }
  if (!file.empty()) map = readLevel(file, error);
  if (!map) {
    engine::log::warn("level ", gm.CurrentLevel, ": ", error, "; loading level ", kFallbackLevel,
                      " instead");
    if (auto fallback = levelFile(kFallbackLevel)) {
      map = readLevel(*fallback, error);
      if (!map) engine::log::warn("level ", kFallbackLevel, ": ", error, "; the level is empty");
    } else {
      engine::log::warn("level ", kFallbackLevel, ": Levels_Short/Level", kFallbackLevel,
                        " is missing; the level is empty");
    }
  }
  // The map's own time (checked by checkLevel); the shared default otherwise.
  if (map) gm.timeForLevel = map->properties.getInt("levelTime", StaticStrings::TimeForLevel);
  engine::GameObject* root = map ? &level::buildLevel(scene(), *map, {kLevelX, 0, 0}) : nullptr;
  if (!root) {
    root = &scene().createObject("Level");
    root->setPosition({kLevelX, 0, 0});
  }
  level_ = root;
  return root;
}

}  // namespace teko
