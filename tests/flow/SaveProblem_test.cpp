// A data folder that can't be written, played by the game's executable: the game runs on, says
// once in its log why progress isn't saved, and shows it on screen for a few seconds.
#include <fstream>

#include "tests/flow/FlowRun.h"
#include "tests/support/Screenshot.h"

namespace teko::flowtest {
namespace {

using Shot = testsupport::Screenshot;
using Rgb = testsupport::Rgb;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The banner's backdrop, (20, 20, 28) at 220/255 over what is behind it.
Rgb underBanner(Rgb behind) {
  auto mix = [](int top, int under) { return (top * 220 + under * 35 + 127) / 255; };
  return {mix(20, behind.r), mix(20, behind.g), mix(28, behind.b)};
}

bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

using FlowSaveProblem = FlowRunTest;

TEST_F(FlowSaveProblem, AnUnwritableDataFolderIsToldOnceInTheLogAndOnScreen) {
  const std::string args = "--level 1 --frames 481 --screenshot-every 120 --screenshot ";
  GameRun saved = play(args + (dir_ / "saved.png").string(), {"140 Right down"});
  ASSERT_EQ(saved.exitCode, 0) << saved.log;
  ASSERT_TRUE(saved.prefs.is_object());
  EXPECT_EQ(count(saved.log, "can't be saved"), 0) << saved.log;

  // The data folder's path is taken by a regular file: no save can succeed, even for root.
  fs::remove_all(dir_ / "data");
  { std::ofstream(dir_ / "data") << "not a folder"; }
  GameRun failing = play(args + (dir_ / "failing.png").string(), {"140 Right down"});
  ASSERT_EQ(failing.exitCode, 0) << failing.log;
  EXPECT_EQ(count(failing.log, "can't be saved"), 1) << failing.log;
  EXPECT_NE(failing.log.find("the data folder's path is blocked by a file"), std::string::npos)
      << failing.log;
  EXPECT_EQ(failing.frames.size(), saved.frames.size());
  EXPECT_EQ(failing.frames.back()["hero"], saved.frames.back()["hero"]);  // the play is the same

  // Two seconds in the banner is up at the bottom of the view, left of its centred text; eight
  // seconds in it is gone.
  Shot early(dir_ / "failing_000120.png"), earlyRef(dir_ / "saved_000120.png");
  Shot late(dir_ / "failing_000480.png"), lateRef(dir_ / "saved_000480.png");
  ASSERT_TRUE(early.ok() && earlyRef.ok() && late.ok() && lateRef.ok());
  for (int x : {140, 500}) {
    const Rgb behind = earlyRef.at(x, 338);
    const Rgb seen = early.at(x, 338);
    EXPECT_TRUE(near(seen, underBanner(behind)))
        << x << ": " << seen.r << "," << seen.g << "," << seen.b << " over " << behind.r << ","
        << behind.g << "," << behind.b;
    const Rgb after = late.at(x, 338), afterRef = lateRef.at(x, 338);
    EXPECT_TRUE(near(after, afterRef)) << x;
  }
}

}  // namespace
}  // namespace teko::flowtest
