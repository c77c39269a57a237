// The player's saved progress: defaults, round trips, atomic writes, damaged and hostile files,
// a data folder that can't be written, values of unexpected types and out-of-range numbers.
#include "platform/Preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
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

// Warnings logged while alive.
struct Warnings {
  std::vector<std::string> lines;
  log::Sink old = log::setSink([this](LogLevel l, std::string_view s) {
    if (l == LogLevel::Warning) lines.emplace_back(s);
  });
  ~Warnings() { log::setSink(old); }
};

// A clock the test moves by hand, for the pauses between tries of a failing save.
struct FakeClock {
  std::chrono::steady_clock::time_point now{};
  Preferences::Clock clock() {
    return [this] { return now; };
  }
  void advance(double seconds) {
    now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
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
  engine.step(1.0 / 60);  // hands the write to the writer thread
  engine.prefs().finishBackgroundWrite();
  EXPECT_EQ(Preferences(file()).getInt("STARS1"), 3);
}

TEST_F(PrefsTest, AChangeMadeWhileAWriteRunsGoesOutWithTheNextOne) {
  EngineConfig cfg;
  cfg.dataDir = dir;
  Engine engine(cfg);
  for (int i = 1; i <= 50; ++i) {
    engine.prefs().setInt("COINS", i);
    engine.step(1.0 / 60);  // the write of the previous value may still be running
  }
  engine.prefs().finishBackgroundWrite();
  engine.step(1.0 / 60);
  engine.prefs().finishBackgroundWrite();
  EXPECT_FALSE(engine.prefs().dirty());
  EXPECT_EQ(Preferences(file()).getInt("COINS"), 50);
  EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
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

// The data folder's path runs through a regular file: no write can succeed, even for root.
TEST_F(PrefsTest, AnUnwritableFolderIsReportedOnceAndTriedAgainAfterAPause) {
  { std::ofstream(dir / "blocker") << "a file, not a folder"; }
  const fs::path unwritable = dir / "blocker" / "data";
  FakeClock clock;
  Warnings warnings;
  EngineConfig cfg;
  cfg.dataDir = unwritable;
  Engine engine(cfg);
  Preferences& p = engine.prefs();
  p.setClock(clock.clock());
  p.setInt("COINS", 1);
  // Five seconds of frames, a change in every one: one warning, a reason, a handful of tries.
  for (int frame = 0; frame < 300; ++frame) {
    p.setInt("COINS", frame);
    engine.step(1.0 / 60);
    p.finishBackgroundWrite();
    clock.advance(1.0 / 60);
  }
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("can't be saved"), std::string::npos) << warnings.lines[0];
  EXPECT_EQ(p.saveProblem(), "the data folder's path is blocked by a file");
  EXPECT_NE(warnings.lines[0].find(p.saveProblem()), std::string::npos);
  EXPECT_EQ(p.saveProblemCount(), 1);
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.getInt("COINS"), 299);

  // The way is cleared: the next try comes only after the pause, then saving works again.
  fs::remove(dir / "blocker");
  fs::create_directories(unwritable);
  engine.step(1.0 / 60);
  p.finishBackgroundWrite();
  EXPECT_FALSE(fs::exists(unwritable / Preferences::kFileName));
  clock.advance(Preferences::kLongestRetryDelay.count() / 1000.0);
  engine.step(1.0 / 60);
  p.finishBackgroundWrite();
  EXPECT_EQ(Preferences(unwritable / Preferences::kFileName).getInt("COINS"), 299);
  EXPECT_EQ(p.saveProblem(), "");
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(PrefsTest, AFullDiskKeepsThePreviousFileAndSaysWhy) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  {
    Preferences p(file());
    p.setInt("COINS", 10);
    ASSERT_TRUE(p.writeIfDirty());
  }
  const std::string before = read(file());
  Preferences p(file());
  Warnings warnings;
  p.setInt("COINS", 20);
  // Whatever is written to the temporary file lands on a device that is always full.
  fs::create_symlink("/dev/full", dir / "preferences.json.tmp");
  EXPECT_FALSE(p.writeIfDirty());
  EXPECT_EQ(read(file()), before);
  EXPECT_EQ(p.saveProblem(), "disk full");
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("disk full"), std::string::npos);
  EXPECT_EQ(p.getInt("COINS"), 20);
}

// A process killed at any moment of a background save leaves the old or the new file, whole.
TEST_F(PrefsTest, AKillDuringBackgroundSavesNeverLeavesABrokenFile) {
  int lastCoins = -1;
  int killedWhileSaving = 0;
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Preferences p(file());
      for (int i = 0; i < 2000; ++i) p.setString("NAME" + std::to_string(i), "filler text");
      int coins = p.getInt("COINS") + 1;
      p.setInt("COINS", coins);
      p.writeIfDirty();
      (void)!::write(ready[1], "r", 1);  // saves from here on run on the writer thread
      for (++coins;; ++coins) {
        p.setInt("COINS", coins);
        p.update();
      }
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    const bool saving = ::poll(&wait, 1, 20000) == 1;
    ::close(ready[0]);
    if (saving) ::usleep(static_cast<useconds_t>(500 + (round * 7919) % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!saving) continue;
    ++killedWhileSaving;
    auto doc = nlohmann::json::parse(read(file()), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "round " << round;
    ASSERT_EQ(doc.size(), 2001u) << "round " << round;
    EXPECT_GT(doc["COINS"].get<int>(), lastCoins);
    lastCoins = doc["COINS"].get<int>();
  }
  EXPECT_GT(killedWhileSaving, 30);
}

TEST(AtomicFileTest, FailedWritesAreToldInAFewWords) {
  struct Case {
    int error;
    const char* reason;
  };
  for (const Case& c : {Case{EROFS, "read-only"}, Case{ENOSPC, "disk full"},
                        Case{EDQUOT, "disk quota exceeded"}, Case{EACCES, "permission denied"},
                        Case{ENOTDIR, "the data folder's path is blocked by a file"}})
    EXPECT_EQ(AtomicFile::describe(c.error, fs::temp_directory_path()), c.reason) << c.error;
}

// A preferences file that is not a regular file, or far too big to be one, neither blocks the
// start nor fills the memory: it is kept aside like a damaged file and the game starts afresh.
TEST_F(PrefsTest, APreferencesPathThatIsNoRegularFileIsKeptAside) {
  struct Case {
    const char* label;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"oversized", [](const fs::path& f) {
         { std::ofstream(f) << "{}"; }
         fs::resize_file(f, Preferences::kMaxFileBytes + 1);  // sparse: no real disk used
       }}};
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file());
    const auto type = fs::symlink_status(file()).type();
    Warnings warnings;
    auto loading =
        std::async(std::launch::async, [&] { return std::make_unique<Preferences>(file()); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let a reader stuck on the FIFO go before failing.
      int fd = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      FAIL() << c.label << ": loading did not return";
    }
    std::unique_ptr<Preferences> loaded = loading.get();
    Preferences& p = *loaded;
    ASSERT_EQ(warnings.lines.size(), 1u) << c.label;
    ASSERT_FALSE(p.quarantined().empty()) << c.label;
    EXPECT_EQ(fs::symlink_status(p.quarantined()).type(), type) << c.label;
    p.setInt("COINS", 5);
    EXPECT_TRUE(p.writeIfDirty()) << c.label;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file()))) << c.label;
    EXPECT_EQ(Preferences(file()).getInt("COINS"), 5) << c.label;
  }
}

TEST_F(PrefsTest, ValuesOfUnexpectedTypesAreKeptWithOneWarning) {
  const nlohmann::json original = {{"COINS", 5},
                                   {"FLAG", true},
                                   {"LIST", {1, 2, {{"x", nullptr}}}},
                                   {"OBJ", {{"a", {{"b", "c"}}}}},
                                   {"NOTHING", nullptr}};
  { std::ofstream(file()) << original.dump(); }
  Warnings warnings;
  Preferences p(file());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("'FLAG'"), std::string::npos) << warnings.lines[0];
  EXPECT_TRUE(p.quarantined().empty());
  EXPECT_EQ(p.getInt("FLAG", 7), 7);
  EXPECT_EQ(p.getString("OBJ", "none"), "none");
  EXPECT_TRUE(p.hasKey("LIST"));
  p.setInt("COINS", 6);
  ASSERT_TRUE(p.writeIfDirty());
  nlohmann::json saved = nlohmann::json::parse(read(file()), nullptr, false);
  ASSERT_FALSE(saved.is_discarded()) << read(file());
  nlohmann::json expected = original;
  expected["COINS"] = 6;
  EXPECT_EQ(saved, expected);
  // The game writing such a key replaces it like any other value.
  p.setInt("FLAG", 1);
  ASSERT_TRUE(p.writeIfDirty());
  EXPECT_EQ(Preferences(file()).getInt("FLAG"), 1);
}

TEST_F(PrefsTest, NumbersBeyondTheirRangeReadAsTheNearestValueAndAreKeptAsWritten) {
  const std::string text =
      R"({"BIG": 99999999999999, "SMALL": -99999999999999, "HUGE": 18446744073709551615,)"
      R"( "FAR": 1e39, "NEAR": -1e300, "OK": 12})";
  { std::ofstream(file()) << text; }
  Preferences p(file());
  EXPECT_EQ(p.getInt("BIG"), std::numeric_limits<int>::max());
  EXPECT_EQ(p.getInt("SMALL"), std::numeric_limits<int>::min());
  EXPECT_EQ(p.getInt("HUGE"), std::numeric_limits<int>::max());
  EXPECT_EQ(p.getFloat("FAR"), std::numeric_limits<float>::max());
  EXPECT_EQ(p.getFloat("NEAR"), -std::numeric_limits<float>::max());
  EXPECT_EQ(p.getInt("OK"), 12);
  p.setInt("OK", 13);
  ASSERT_TRUE(p.writeIfDirty());
  nlohmann::json saved = nlohmann::json::parse(read(file()));
  EXPECT_EQ(saved["BIG"].get<long long>(), 99999999999999LL);
  EXPECT_EQ(saved["SMALL"].get<long long>(), -99999999999999LL);
  EXPECT_DOUBLE_EQ(saved["FAR"].get<double>(), 1e39);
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
