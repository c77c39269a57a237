// The game's executable on level files: the start of level 1 drawn headless, and a broken
// --level-file falling back to level 1 with one clear line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

using Shot = testsupport::Screenshot;
using Pixel = testsupport::Rgb;

const fs::path kMaps = fs::path(TEKO_TEST_DIR) / "level" / "maps";

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LevelRunTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("teko_level_run_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the game headless; returns the exit code, the log in `log`.
  int run(const std::string& args, const fs::path& shot, std::string& log) {
    fs::path logFile = dir / "log.txt";
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TEKO_RUNNER +
                      " --headless --data-dir " + dir.string() + " --screenshot " + shot.string() +
                      " " + args + " > " + logFile.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    log = readAll(logFile);
    return rc;
  }
};

}  // namespace

TEST_F(LevelRunTest, LevelOneStartsWithSkyOverGround) {
  std::string log;
  fs::path file = dir / "level1.png";
  ASSERT_EQ(run("--level 1 --frames 30", file, log), 0) << log;
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(shot.width(), 640);
  ASSERT_EQ(shot.height(), 360);
  // The camera stands on the map's bottom: the ground's surface is 4 units (64 px) up. Above it
  // the sky is blue; below the grass line the earth is brown, across the whole first screen.
  // Clouds and the sun cover some of the sky, so the sky is counted, the earth checked throughout.
  int blue = 0, samples = 0;
  for (int x = 4; x < 640; x += 8, ++samples) {
    Pixel sky = shot.at(x, 8);
    blue += sky.b > sky.r + 40;
    Pixel earth = shot.at(x, 345);
    EXPECT_GT(earth.r, earth.b + 30) << "earth at x " << x;
  }
  EXPECT_GT(blue, samples * 3 / 4);
  EXPECT_EQ(log.find("loading level 1 instead"), std::string::npos) << log;
}

TEST_F(LevelRunTest, BrokenLevelFileFallsBackToLevelOne) {
  std::string log;
  fs::path reference = dir / "reference.png";
  ASSERT_EQ(run("--level 1 --frames 30", reference, log), 0) << log;
  // (A file that does not exist at all is refused by the command line itself.)
  for (const char* broken :
       {"truncated.tmj", "stray_tile.tmj", "missing_tileset.tmj", "huge_position.tmj"}) {
    SCOPED_TRACE(broken);
    fs::path file = dir / "fallback.png";
    ASSERT_EQ(run("--frames 30 --level-file " + (kMaps / broken).string(), file, log), 0) << log;
    size_t first = log.find(broken);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(broken, first + 1), std::string::npos) << "one line only:\n" << log;
    EXPECT_NE(log.find("loading level 1 instead"), std::string::npos) << log;
    // The same picture as level 1 itself.
    EXPECT_EQ(readAll(file), readAll(reference));
  }
}

TEST_F(LevelRunTest, LevelOneCanBeFinished) {
  // Hold right and jump where the level asks for it; the hero reaches the flag.
  fs::path trace = dir / "trace.jsonl";
  std::string log;
  std::string args = "--level 1 --frames 3000 --until finish --input " +
                     (fs::path(TEKO_TEST_DIR) / "level" / "level1_walkthrough.txt").string() +
                     " --trace " + trace.string();
  ASSERT_EQ(run(args, dir / "end.png", log), 0) << log;
  std::string frames = readAll(trace);
  EXPECT_NE(frames.find("\"finish\""), std::string::npos) << log;
  EXPECT_EQ(frames.find("\"death\""), std::string::npos) << log;
}

TEST_F(LevelRunTest, LevelOneSavedByThePackagedEditorPlaysAndLooksTheSame) {
  // Only where the map editor is installed (it is not part of the build's packages).
  if (std::system("command -v tiled > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "the map editor (tiled) is not installed";
  fs::path saved = dir / "Level1.tmj";
  fs::path original =
      fs::path(TEKO_TEST_DIR).parent_path() / "assets" / "Levels_Short" / "Level1.tmj";
  std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json " + original.string() + " " +
                    saved.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string walk = " --frames 3000 --until finish --screenshot-every 100 --input " +
                     (fs::path(TEKO_TEST_DIR) / "level" / "level1_walkthrough.txt").string();
  std::string log;
  ASSERT_EQ(run("--level 1 --trace " + (dir / "a.jsonl").string() + walk, dir / "a.png", log), 0)
      << log;
  // The second run starts from the same saved progress as the first.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("preferences", 0) == 0) fs::remove(entry.path());
  ASSERT_EQ(run("--level-file " + saved.string() + " --trace " + (dir / "b.jsonl").string() + walk,
                dir / "b.png", log),
            0)
      << log;
  EXPECT_TRUE(readAll(dir / "a.jsonl") == readAll(dir / "b.jsonl")) << "the traces differ";
  int shots = 0;
  for (int frame = 0;; frame += 100) {
    char name[32];
    std::snprintf(name, sizeof name, "_%06d.png", frame);
    if (!fs::exists(dir / ("a" + std::string(name)))) break;
    EXPECT_TRUE(readAll(dir / ("a" + std::string(name))) ==
                readAll(dir / ("b" + std::string(name))))
        << "the pictures of frame " << frame << " differ";
    ++shots;
  }
  EXPECT_GT(shots, 15);  // the whole walk, the hidden hill and the bonus room among them
}

// A map's "levelTime" is what the hero's clock starts from and counts down; level 1 keeps the
// shared 300 seconds.
TEST_F(LevelRunTest, LevelTimeStartsTheClock) {
  std::string log;
  // The first play of an installation shows the tutorial, and the clock waits for it: play once.
  ASSERT_EQ(run("--level 1 --frames 200", dir / "first.png", log), 0) << log;
  struct Case {
    std::string args;
    int start;
  };
  for (const Case& c :
       {Case{"--level-file " + (kMaps / "level_time.tmj").string(), 120}, Case{"--level 1", 300}}) {
    SCOPED_TRACE(c.args);
    fs::path trace = dir / "timer.jsonl";
    ASSERT_EQ(run(c.args + " --frames 400 --trace " + trace.string(), dir / "t.png", log), 0)
        << log;
    std::istringstream lines(readAll(trace));
    std::string line;
    int first = -1, last = -1;
    while (std::getline(lines, line)) {
      size_t at = line.find("\"timer\":");
      if (at == std::string::npos || line.compare(at + 8, 4, "null") == 0) continue;
      last = std::atoi(line.c_str() + at + 8);
      if (first < 0) first = last;
    }
    EXPECT_EQ(first, c.start);
    EXPECT_LT(last, c.start) << "the clock runs";
    EXPECT_GT(last, c.start - 10);
  }
}
