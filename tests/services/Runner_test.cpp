// The executable's --push-message: a message delivered from the command line arms the free spin
// and is recorded; a value that is no JSON object is refused with the usage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "services/AnalyticsJournal.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/Screenshot.h"

namespace teko::servicetest {
namespace {

// Runs the game through the shell with dummy video and sound, and sends both output streams to one
// file. The arguments are pasted in as they are, so a JSON value needs its own single quotes.
// Returns the exit code, or -1 when the process did not exit normally, which no test here expects.
int run(const std::string& args, const std::filesystem::path& out) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                          TEKO_RUNNER + " --headless " + args + " > " + out.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunnerPushMessage, AMessageFromTheCommandLineArmsTheFreeSpin) {
  TempDir dir;
  const auto data = dir.path / "data";
  std::filesystem::create_directories(data);
  ASSERT_EQ(run("--scene MenuScene --frames 5 --data-dir " + data.string() +
                    R"( --push-message '{"from": "weekly-news", "data": {"gift": "spin"}}')",
                dir.path / "out.txt"),
            0)
      << readAll(dir.path / "out.txt");
  // Read after the process has ended, so this checks what was saved to disk. The fallback of 0
  // makes a missing key fail the next check.
  auto prefs = nlohmann::json::parse(readAll(data / "preferences.json"));
  EXPECT_EQ(prefs.value("FREE_GIFT_ENABLED", 0), 1);
  bool recorded = false;
  for (auto& l : lines(readAll(data / AnalyticsJournal::kFileName))) {
    auto r = nlohmann::json::parse(l);
    // A record without a name yields null here and is passed over. The flag is assigned, not
    // accumulated, so the last matching record decides.
    if (r["name"] == "noti_recieve")
      recorded =
          r["params"]["name"] == "weekly-news" && r["params"]["succeed_displaying"] == "True";
  }
  EXPECT_TRUE(recorded);
}

TEST(RunnerPushMessage, AValueThatIsNoJsonObjectIsRefused) {
  TempDir dir;
  // Text that is no JSON, valid JSON that is an array, and an object cut off in the middle. The
  // single quotes are for the shell.
  for (const char* bad : {"'not json'", "'[1]'", "'{\"from\": '"}) {
    EXPECT_EQ(run(std::string("--push-message ") + bad, dir.path / "out.txt"), 2) << bad;
    const std::string out = readAll(dir.path / "out.txt");
    EXPECT_NE(out.find("--push-message needs a JSON object"), std::string::npos) << out;
    EXPECT_NE(out.find("usage:"), std::string::npos);
  }
}

TEST(RunnerPushMessage, ABadSenderIsOneWarningAndNoMessage) {
  // One message has no sender; in the other the raw string keeps the backslash, so the line break
  // appears when the JSON is parsed.
  for (const char* message : {R"('{"data": {}}')", R"('{"from": "a\nb"}')"}) {
    TempDir dir;
    const auto data = dir.path / "data";
    std::filesystem::create_directories(data);
    // Exit code 0, unlike the malformed values above: the menu still runs and just the message is
    // dropped.
    ASSERT_EQ(run("--scene MenuScene --frames 3 --data-dir " + data.string() + " --push-message " +
                      message,
                  dir.path / "out.txt"),
              0);
    EXPECT_NE(readAll(dir.path / "out.txt").find("--push-message: \"from\""), std::string::npos)
        << message;
    // Searches the raw text for the key, so even a stored 0 would fail.
    EXPECT_EQ(readAll(data / "preferences.json").find("FREE_GIFT_ENABLED"), std::string::npos);
  }
}

TEST(RunnerAdverts, TheLaunchAdvertCoversTheMenuOnlyWhenTheBuiltInServiceIsChosen) {
  for (bool chosen : {true, false}) {
    TempDir dir;
    const auto data = dir.path / "data";
    std::filesystem::create_directories(data);
    // In the second round no settings file is written, so that round also checks that the built-in
    // service is off by default.
    if (chosen) std::ofstream(data / "settings.json") << R"({"advertService": "builtin"})";
    const auto shot = dir.path / "shot.png";
    ASSERT_EQ(run("--scene MenuScene --frames 60 --data-dir " + data.string() + " --screenshot " +
                      shot.string(),
                  dir.path / "out.txt"),
              0);
    testsupport::Screenshot s(shot);
    ASSERT_TRUE(s.ok());
    // Low in the middle: the first promo's backdrop, or the menu under it.
    const testsupport::Rgb p = s.at(320, 340);
    // An exact colour match, compared with the choice in both directions: the backdrop must be
    // there when the service is chosen and absent when it is not.
    const bool backdrop = p.r == 40 && p.g == 110 && p.b == 200;
    EXPECT_EQ(backdrop, chosen) << p.r << "," << p.g << "," << p.b;
  }
}

}  // namespace
}  // namespace teko::servicetest
