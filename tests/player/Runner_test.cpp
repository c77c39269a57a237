// The hero in the real game: the executable plays a fixture map headless from an input file and
// the test reads the hero's part of its trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The intro banner holds the game still for its first seconds: input starts after it.
constexpr int kPlayFrom = 300;

std::vector<json> play(const std::string& name, const std::string& input, int frames) {
  fs::path dir = fs::temp_directory_path() / ("teko_player_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt") << input;
  std::string cmd = std::string(TEKO_RUNNER) + " --headless --level-file " + TEKO_TEST_DIR +
                    "/player/maps/field.tmj --input " + (dir / "input.txt").string() + " --trace " +
                    (dir / "trace.jsonl").string() + " --frames " + std::to_string(frames) +
                    " --data-dir " + (dir / "data").string() + " 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<json> lines;
  std::ifstream trace(dir / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) lines.push_back(json::parse(line));
  return lines;
}

std::string at(int frame, const char* key, const char* what) {
  return std::to_string(frame) + " " + key + " " + what + "\n";
}

TEST(HeroInTheGame, TraceCarriesTheHeroCoinsAndBullets) {
  auto lines = play("keys", "", 10);
  ASSERT_EQ(lines.size(), 10u);
  const json& last = lines.back();
  ASSERT_TRUE(last["hero"].is_object());
  for (const char* k : {"x", "y", "vx", "vy", "lifes", "feetContact", "isDead", "levelFinished",
                        "isSwimming", "isOnLadder", "isOnRope", "walkActivated", "jumpCount"})
    EXPECT_TRUE(last["hero"].contains(k)) << k;
  EXPECT_TRUE(last["coins"].is_number_integer());
  EXPECT_TRUE(last["bullets"].is_number_integer());
  EXPECT_EQ(last["hero"]["lifes"], 1);
}

TEST(HeroInTheGame, HeldJumpRisesSevenUnitsAtFullSpeedThenSlows) {
  auto lines = play("jump", at(kPlayFrom, "Space", "down") + at(kPlayFrom + 60, "Space", "up"),
                    kPlayFrom + 120);
  ASSERT_GT(lines.size(), size_t(kPlayFrom));
  double y0 = lines[kPlayFrom - 1]["hero"]["y"];
  double t1 = -1, t6 = -1, peak = 0, vyAt8 = 100;
  for (size_t i = kPlayFrom; i < lines.size(); ++i) {
    const json& h = lines[i]["hero"];
    double rise = double(h["y"]) - y0;
    double t = lines[i]["time"];
    if (t1 < 0 && rise >= 1) t1 = t;
    if (t6 < 0 && rise >= 6) t6 = t;
    if (vyAt8 == 100 && rise >= 8) vyAt8 = h["vy"];
    peak = std::max(peak, rise);
  }
  // 20 units/s set every hold check; the rising body's drag of 3 and gravity leave ~18.3.
  EXPECT_NEAR(t6 - t1, 5.0 / 18.3, 0.03);
  EXPECT_LT(vyAt8, 15.0);
  EXPECT_NEAR(peak, 9.8, 0.8);
}

TEST(HeroInTheGame, WalksOverTheHillAndRunsOffTheLedgeWithAHop) {
  auto lines = play("walk", at(kPlayFrom, "Right", "down") + at(kPlayFrom + 280, "Z", "down"),
                    kPlayFrom + 520);
  // The hill: up from x = 39 to 47, a top to 51, down to 59 (the map stands at x = 9).
  double topY = 0;
  int airborneDownhill = 0;
  double hop = -100;
  bool leftLedge = false;
  for (size_t i = kPlayFrom; i < lines.size(); ++i) {
    const json& h = lines[i]["hero"];
    double x = h["x"];
    if (x > 47.5 && x < 50.5) topY = std::max(topY, double(h["y"]));
    if (x > 52 && x < 58 && int(h["feetContact"]) == 0) ++airborneDownhill;
    if (!leftLedge && x > 95 && int(h["feetContact"]) == 0) {
      leftLedge = true;
      hop = h["vy"];
      EXPECT_GT(double(h["vx"]), 15.0);
    }
  }
  EXPECT_NEAR(topY, 14.0, 0.2);
  EXPECT_EQ(airborneDownhill, 0);
  ASSERT_TRUE(leftLedge);
  EXPECT_NEAR(hop, 3.8, 0.7);
}

}  // namespace
