#pragma once
// Plays the game's executable headless with an input file and reads back its trace (one JSON
// object per frame), its log and the preferences it saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace teko::flowtest {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline const fs::path kMaps = fs::path(TEKO_TEST_DIR) / "flow" / "maps";
inline const fs::path kLevel1 =
    fs::path(TEKO_TEST_DIR).parent_path() / "assets" / "Levels_Short" / "Level1.tmj";

inline std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GameRun {
  int exitCode = -1;
  std::string log;
  std::vector<json> frames;
  json prefs;

  // The first frame at or after `from` whose events hold `event`; -1 when none.
  int frameOf(const std::string& event, int from = 0) const {
    for (size_t i = size_t(std::max(0, from)); i < frames.size(); ++i)
      for (auto& e : frames[i]["events"])
        if (e == event) return int(i);
    return -1;
  }
  const json& at(int frame) const { return frames.at(size_t(frame)); }
};

// A scratch data folder per test, removed afterwards.
class FlowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("teko_flow_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game with `args` and the input lines ("<frame> <key> down|up").
  GameRun play(const std::string& args, const std::vector<std::string>& input) {
    fs::path in = dir_ / "input.txt", trace = dir_ / "trace.jsonl", log = dir_ / "log.txt";
    {
      std::ofstream f(in);
      for (auto& l : input) f << l << '\n';
    }
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TEKO_RUNNER +
                      " --headless --data-dir " + (dir_ / "data").string() + " --input " +
                      in.string() + " --trace " + trace.string() + " " + args + " > " +
                      log.string() + " 2>&1";
    GameRun run;
    run.exitCode = std::system(cmd.c_str());
    run.log = readAll(log);
    std::ifstream t(trace);
    for (std::string line; std::getline(t, line);)
      if (!line.empty()) run.frames.push_back(json::parse(line));
    fs::path prefs = dir_ / "data" / "preferences.json";
    if (fs::exists(prefs)) run.prefs = json::parse(readAll(prefs));
    return run;
  }

  fs::path dir_;
};

}  // namespace teko::flowtest
