// The executable run headless: options, replayed input and byte-identical traces.
#include "platform/Runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Input.h"

namespace fs = std::filesystem;

namespace {

// Starts the built executable through the shell and judges it by its exit status and the files it
// leaves; replay files are also read in-process with readReplay. The tests share one folder named
// after the process id, so each picks its own file names. A run that must not see another's saved
// progress gets its own data folder inside it. Comparing two runs means writing a trace from each
// and comparing the bytes.
fs::path tempDir() {
  fs::path d = fs::temp_directory_path() / ("runner_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

// Gives the exit status, or -1 if the shell did not exit normally. A shell reports a command
// killed by a signal as 128 plus the signal's number, so a crash can't pass for the 0 or 2 the
// tests expect.
int run(const std::string& args) {
  std::string cmd = std::string(TEKO_RUNNER) + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunnerTest, BadOptionsExitWithStatusTwo) {
  fs::path d = tempDir();
  // The loop adds --data-dir after each case, so a bare "--level" or "--renderer" is followed by
  // the word "--data-dir", which must not be accepted as its value.
  const char* cases[] = {
      "--bogus",
      "--level",
      "--level 0",
      "--level 121",
      "--level two",
      "--frames -3",
      "--until lunch",
      "--until finish,lunch",
      "--until finish,",
      "--triggers /no/such/file",
      "--seed x",
      "--renderer",
      "--renderer opengl",
      "--input /no/such/file",
      "--screenshot-every 5",
      "--scene NoSuchScene --headless",
      "--level-file /no/such/map.tmj",
  };
  for (const char* c : cases) EXPECT_EQ(run(std::string(c) + " --data-dir " + d.string()), 2) << c;
  EXPECT_EQ(run("--help"), 0);
}

TEST(RunnerTest, ABrokenInputFileNamesItsLine) {
  fs::path d = tempDir();
  std::vector<engine::ReplayEvent> events;
  std::string error;
  {
    // Five lines give three events: a whole-line comment, an empty line and the comment after an
    // event count for nothing. "Left Ctrl" shows that a key's name may hold a space.
    std::ofstream(d / "good.txt")
        << "# comment\n0 Right down\n\n10 Left Ctrl down # run\n12 Right up\n";
  }
  ASSERT_TRUE(engine::readReplay((d / "good.txt").string(), events, error)) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].key, engine::key::LeftCtrl);
  EXPECT_TRUE(events[1].down);
  EXPECT_EQ(events[2].frame, 12u);
  { std::ofstream(d / "bad.txt") << "0 Right down\n5 Nokey down\n"; }
  EXPECT_FALSE(engine::readReplay((d / "bad.txt").string(), events, error));
  // Lines are counted from 1, and the unknown key stands on the second.
  EXPECT_NE(error.find("bad.txt:2"), std::string::npos) << error;
  { std::ofstream(d / "bad2.txt") << "five Right down\n"; }
  EXPECT_FALSE(engine::readReplay((d / "bad2.txt").string(), events, error));
}

TEST(RunnerTest, TheSameInputAndSeedGiveTheSameTraceByteForByte) {
  fs::path d = tempDir();
  { std::ofstream(d / "in.txt") << "2 Right down\n40 Space down\n55 Space up\n90 Right up\n"; }
  // Both runs share everything but the data folder and the trace. With one data folder, the second
  // run would start from what the first had saved.
  std::string common = "--headless --frames 150 --seed 7 --input " + (d / "in.txt").string();
  ASSERT_EQ(
      run(common + " --data-dir " + (d / "a").string() + " --trace " + (d / "a.jsonl").string()),
      0);
  ASSERT_EQ(
      run(common + " --data-dir " + (d / "b").string() + " --trace " + (d / "b.jsonl").string()),
      0);
  std::string a = read(d / "a.jsonl"), b = read(d / "b.jsonl");
  // A missing file reads as an empty string, so two runs that wrote no trace would otherwise
  // compare equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // One line per frame, numbered from 0: 150 frames end with frame 149.
  EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 150);
  EXPECT_NE(a.find("\"frame\":149"), std::string::npos);
}

}  // namespace

namespace {
TEST(RunnerTest, RecordingWritesBackWhatWasPlayed) {
  // Windowed play on the platform's dummy display: replayed keys take the same path as real
  // ones, so the recording repeats them line for line.
  fs::path d = tempDir();
  // Z is still down when the run ends at frame 60, so the recording must not add a release for it.
  const std::string played = "3 Right down\n20 Space down\n31 Space up\n45 Right up\n50 Z down\n";
  { std::ofstream(d / "play.txt") << played; }
  // Built by hand because run() puts the executable first, leaving no room for the environment
  // settings before it.
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(TEKO_RUNNER) +
                    " --frames 60 --input " + (d / "play.txt").string() + " --record " +
                    (d / "rec.txt").string() + " --data-dir " + (d / "rec").string() +
                    " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string recorded;
  std::ifstream in(d / "rec.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') recorded += line + "\n";
  EXPECT_EQ(recorded, played);
}
}  // namespace

namespace {
// The solver's way: jumps said by place, recorded as the frames they fired at, replay the same.
TEST(RunnerTest, TriggersByPlaceAreRecordedAsFramesThatReplayTheSameRun) {
  fs::path d = tempDir();
  { std::ofstream(d / "by_place.txt") << "2 Right down\nhero.x>=24 Space down\n+12 Space up\n"; }
  std::string level = "--headless --level 1 --scene GameScene --frames 200 ";
  ASSERT_EQ(run(level + "--triggers " + (d / "by_place.txt").string() + " --record " +
                (d / "by_frame.txt").string() + " --trace " + (d / "p.jsonl").string() +
                " --data-dir " + (d / "p").string()),
            0);
  std::vector<engine::ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(engine::readReplay((d / "by_frame.txt").string(), events, error)) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].frame, 2u);
  // "+12" counts from the frame at which the line before it fired, not from the start of the run.
  EXPECT_EQ(events[2].frame, events[1].frame + 12);
  // The jump went down on the frame after the first one that found the hero at x >= 24.
  std::ifstream trace(d / "p.jsonl");
  // 0 also stands for "never found", which the check after the loop relies on.
  uint64_t firstThere = 0;
  for (std::string line; std::getline(trace, line);) {
    auto j = nlohmann::json::parse(line);
    // A frame whose trace holds no hero object is passed over.
    if (j["hero"].is_object() && j["hero"]["x"].get<double>() >= 24) {
      firstThere = j["frame"].get<uint64_t>();
      break;
    }
  }
  ASSERT_GT(firstThere, 0u);
  EXPECT_EQ(events[1].frame, firstThere + 1);
  ASSERT_EQ(run(level + "--input " + (d / "by_frame.txt").string() + " --trace " +
                (d / "f.jsonl").string() + " --data-dir " + (d / "f").string()),
            0);
  // Equal traces show that the recorded frame numbers alone, without the place condition, bring
  // back the whole run.
  EXPECT_EQ(read(d / "p.jsonl"), read(d / "f.jsonl"));
}

TEST(RunnerTest, ListsTheRegisteredTemplates) {
  fs::path d = tempDir();
  // The list goes to a file, which run() can't do since it discards the output; errors are dropped
  // so they don't mix with the names.
  std::string cmd = std::string(TEKO_RUNNER) + " --headless --list-templates --data-dir " +
                    (d / "t").string() + " > " + (d / "t.txt").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string names = read(d / "t.txt");
  // The line breaks on both sides make the whole line match, so a longer name ending in "Coin"
  // won't do. A name on the very first line of the output would not be found.
  for (const char* t : {"\nWalker\n", "\nCoin\n", "\nLevelFinishFlag\n", "\nPlayer\n"})
    EXPECT_NE(names.find(t), std::string::npos) << t;
}
}  // namespace
