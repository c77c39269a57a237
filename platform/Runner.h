#pragma once
// The game's executable: options, the frame loop (windowed or headless), input replay and
// recording, the per-frame trace and screenshots.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine {

class Engine;

struct RunnerOptions {
  bool headless = false;
  bool fullscreen = false;
  std::optional<RenderBackend> renderer;  // unset: $TEKOS_WORLD_RENDERER, else auto
  bool cheats = false;                    // the game's developer keys act
  std::optional<int> level;
  std::string levelFile;
  std::string scene;
  std::optional<uint64_t> frames;
  std::string until;  // "", "finish" or "death"
  std::string inputFile, recordFile, traceFile, screenshotFile;
  std::string triggersFile;    // --triggers: key changes that wait for the game (InputTriggers)
  bool listTemplates = false;  // --list-templates: print the registered templates and stop
  int screenshotEvery = 0;
  std::string dataDir;
  std::string pushMessage;  // --push-message JSON: a push message delivered at start
  uint64_t seed = 1;
};

struct ParsedOptions {
  std::optional<RunnerOptions> options;  // empty: exit with `exitCode` after printing `message`
  int exitCode = 0;
  std::string message;
};
ParsedOptions parseOptions(const std::vector<std::string>& args);
// The events --until stops at: "finish", "death" or both, comma separated.
std::vector<std::string> untilEvents(const std::string& until);
std::string usage();

// One replayed key change.
struct ReplayEvent {
  uint64_t frame;
  int32_t key;
  bool down;
};
// Reads "<frame> <key> down|up" lines ('#' starts a comment). False with a one-line reason naming
// the file and line.
bool readReplay(const std::string& file, std::vector<ReplayEvent>& out, std::string& error);

// The game registers its scenes, templates and trace writers and returns the first scene's name.
using GameSetup = std::function<std::string(Engine&, const RunnerOptions&)>;
int runMain(int argc, char** argv, const GameSetup& setup);

}  // namespace engine
