// The player's saved progress: defaults, round trips, atomic writes and damaged files.
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PrefsTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    log::setQuiet(true);
    dir = fs::temp_directory_path() /
          ("prefs_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path file() const { return dir / Preferences::kFileName; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(PrefsTest, MissingKeysReadAsDefaultsAndTypesDontMix) {
  Preferences p(file());
  EXPECT_EQ(p.getInt("COINS", 7), 7);
  EXPECT_FLOAT_EQ(p.getFloat("VOLUME", 0.5f), 0.5f);
  EXPECT_EQ(p.getString("NAME", "Teko"), "Teko");
  EXPECT_FALSE(p.hasKey("COINS"));
  p.setFloat("COINS", 2.5f);
  EXPECT_EQ(p.getInt("COINS", 7), 7);  // stored as a float: an int read gives the default
  EXPECT_TRUE(p.hasKey("COINS"));
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    Preferences p(file());
    p.setInt("POINTS1", 1234);
    p.setFloat("RATIO", 2.0f);  // a whole float stays a float
    p.setString("HERO", "Zerer \"the brave\"");
    p.setInt("GONE", 1);
    p.deleteKey("GONE");
    EXPECT_TRUE(p.writeIfDirty());
  }
  Preferences q(file());
  EXPECT_EQ(q.getInt("POINTS1"), 1234);
  EXPECT_FLOAT_EQ(q.getFloat("RATIO"), 2.0f);
  EXPECT_EQ(q.getString("HERO"), "Zerer \"the brave\"");
  EXPECT_FALSE(q.hasKey("GONE"));
  EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
}

TEST_F(PrefsTest, TheEngineWritesChangesAtTheEndOfTheFrame) {
  EngineConfig cfg;
  cfg.dataDir = dir;
  Engine engine(cfg);
  engine.prefs().setInt("STARS1", 3);
  EXPECT_FALSE(fs::exists(file()));
  engine.step(1.0 / 60);
  EXPECT_EQ(Preferences(file()).getInt("STARS1"), 3);
}

TEST_F(PrefsTest, AFailedWriteKeepsThePreviousFile) {
  {
    Preferences p(file());
    p.setInt("COINS", 10);
    ASSERT_TRUE(p.writeIfDirty());
  }
  std::string before = read(file());
  Preferences p(file());
  p.setInt("COINS", 20);
  // A folder where the temporary file would go: the write fails, even for root.
  fs::create_directory(dir / "preferences.json.tmp");
  EXPECT_FALSE(p.writeIfDirty());
  fs::remove(dir / "preferences.json.tmp");
  EXPECT_EQ(read(file()), before);
  EXPECT_EQ(p.getInt("COINS"), 20);  // still in memory; the next write tries again
  EXPECT_TRUE(p.writeIfDirty());
  EXPECT_EQ(Preferences(file()).getInt("COINS"), 20);
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndDefaultsAreUsed) {
  const char* damaged[] = {"{\"COINS\": 12", "[1, 2, 3]", "\x01\x02garbage", ""};
  for (const char* text : damaged) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(file()) << text; }
    std::vector<std::string> warnings;
    auto old = log::setSink([&](LogLevel l, std::string_view s) {
      if (l == LogLevel::Warning) warnings.emplace_back(s);
    });
    Preferences p(file());
    log::setSink(old);
    EXPECT_EQ(p.getInt("COINS", 0), 0) << text;
    ASSERT_EQ(warnings.size(), 1u) << text;
    ASSERT_FALSE(p.quarantined().empty()) << text;
    EXPECT_EQ(read(p.quarantined()), text);  // the player's copy is kept byte for byte
    p.setInt("COINS", 5);
    EXPECT_TRUE(p.writeIfDirty());
    EXPECT_EQ(read(p.quarantined()), text);
  }
}

TEST_F(PrefsTest, TheDataFolderFollowsTheEnvironment) {
  setenv("TEKOS_WORLD_DATA_DIR", "/tmp/x-data", 1);
  EXPECT_EQ(Preferences::defaultDataDir(), fs::path("/tmp/x-data"));
  unsetenv("TEKOS_WORLD_DATA_DIR");
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(Preferences::defaultDataDir(), fs::path("/tmp/xdg/tekos-world"));
  unsetenv("XDG_DATA_HOME");
}

TEST(ResourcesTest, FindsByLogicalPathAndRefusesEscapes) {
  fs::path dir = fs::temp_directory_path() / ("res_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Levels_Short");
  { std::ofstream(dir / "Levels_Short" / "Level1.tmj") << "{}"; }
  Resources r(dir);
  EXPECT_TRUE(r.find("Levels_Short/Level1", {".tmj"}));
  EXPECT_FALSE(r.find("Levels_Short/Level2", {".tmj"}));
  EXPECT_FALSE(r.find("../etc/passwd"));
  EXPECT_FALSE(r.find("/etc/passwd"));
  std::string error;
  EXPECT_FALSE(r.readText("nope", {}, &error));
  EXPECT_NE(error.find("nope"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
