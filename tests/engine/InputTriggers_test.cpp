// Key changes that wait for a condition on the trace (the level solver's jumps by place).
#include "platform/InputTriggers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Input.h"

namespace fs = std::filesystem;

namespace {

// Writes small trigger files to the temp directory, reads them with read(), then polls due() with
// a frame number and a trace line built by hand, in rising frame order. Each line of a file is a
// condition, a key and down or up. The condition is a frame number, a count of frames since the
// line before, or a comparison on a trace field. The remaining tests cover the messages for lines
// that cannot be parsed and the splitting of the event list.
fs::path writeFile(const std::string& name, const std::string& text) {
  // The process id keeps test processes that run side by side from overwriting each other's files.
  fs::path p = fs::temp_directory_path() / ("triggers_" + std::to_string(::getpid()) + name);
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before a
  // test reads it.
  std::ofstream(p) << text;
  return p;
}

nlohmann::ordered_json heroAt(double x) { return {{"hero", {{"x", x}}}}; }

TEST(InputTriggersTest, FiresInOrderOnFramesPlacesAndCounts) {
  fs::path p = writeFile("order",
                         "# a jump by place\n"
                         "2 Right down\n"
                         "hero.x>=10.5 Space down   # take off\n"
                         "+3 Space up\n"
                         "hero.x<5 Left down\n");
  engine::InputTriggers t;
  std::string error;
  ASSERT_TRUE(t.read(p.string(), error)) << error;
  nlohmann::ordered_json line = heroAt(0);
  // A frame condition needs no trace line, so null will do here.
  EXPECT_TRUE(t.due(0, nullptr).empty());
  auto right = t.due(2, &line);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].key, engine::keyFromName("Right"));
  // The place waits for the hero, and the line after it waits for the place.
  line = heroAt(10.4);
  EXPECT_TRUE(t.due(3, &line).empty());
  line = heroAt(10.5);
  auto jump = t.due(4, &line);
  ASSERT_EQ(jump.size(), 1u);
  EXPECT_TRUE(jump[0].down);
  EXPECT_EQ(jump[0].frame, 4u);
  // The +3 counts from the frame on which the jump fired: 4 + 3 = 7, so frame 6 is one too early.
  EXPECT_TRUE(t.due(6, &line).empty());
  auto release = t.due(7, &line);
  ASSERT_EQ(release.size(), 1u);
  EXPECT_FALSE(release[0].down);
  // Conditions are read strictly in turn: the last one holds only once the hero is back left.
  EXPECT_TRUE(t.due(8, &line).empty());
  line = heroAt(4.9);
  EXPECT_EQ(t.due(9, &line).size(), 1u);
  fs::remove(p);
}

TEST(InputTriggersTest, AFieldThatIsMissingOrNotANumberNeverHolds) {
  fs::path p = writeFile("missing", "hero.x>=1 Space down\n");
  engine::InputTriggers t;
  std::string error;
  ASSERT_TRUE(t.read(p.string(), error)) << error;
  nlohmann::ordered_json noHero = {{"hero", nullptr}};
  nlohmann::ordered_json text = {{"hero", {{"x", "far"}}}};
  EXPECT_TRUE(t.due(0, &noHero).empty());
  EXPECT_TRUE(t.due(1, &text).empty());
  // The two unreadable fields did not use up the trigger: it still waits and fires on the first
  // number that fits.
  nlohmann::ordered_json there = heroAt(2);
  EXPECT_EQ(t.due(2, &there).size(), 1u);
  fs::remove(p);
}

TEST(InputTriggersTest, AYesOrNoFieldComparesAsOneOrZero) {
  fs::path p = writeFile("flag", "hero.isSwimming>=1 Space down\nhero.isSwimming<1 Space up\n");
  engine::InputTriggers t;
  std::string error;
  ASSERT_TRUE(t.read(p.string(), error)) << error;
  nlohmann::ordered_json dry = {{"hero", {{"isSwimming", false}}}};
  nlohmann::ordered_json wet = {{"hero", {{"isSwimming", true}}}};
  EXPECT_TRUE(t.due(0, &dry).empty());
  auto in = t.due(1, &wet);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_TRUE(in[0].down);
  // Still true, so the field counts as 1 and <1 does not hold; the release waits for false.
  EXPECT_TRUE(t.due(2, &wet).empty());
  auto out = t.due(3, &dry);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].down);
  fs::remove(p);
}

TEST(InputTriggersTest, ABrokenLineNamesTheFileAndTheLine) {
  // Each broken line is paired with a part of the message it must give.
  const std::pair<const char*, const char*> cases[] = {
      {"hero.x>=1 Space", "expected '<condition> <key> down|up'"},
      {"hero.x>=1 Space sideways", "expected 'down' or 'up'"},
      {"hero.x>=far Space down", "bad number"},
      {"hero.x>=nan Space down", "bad number"},
      {"hero..x>=1 Space down", "bad field"},
      {">=1 Space down", "unknown condition"},
      {"+x Space down", "bad frame count"},
      {"soon Space down", "unknown condition"},
      {"3 Hyperspace down", "unknown key"},
  };
  for (const auto& [text, why] : cases) {
    fs::path p = writeFile("broken", std::string("# first\n") + text + "\n");
    engine::InputTriggers t;
    std::string error;
    EXPECT_FALSE(t.read(p.string(), error)) << text;
    EXPECT_NE(error.find(p.string() + ":2: "), std::string::npos) << error;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    fs::remove(p);
  }
  engine::InputTriggers t;
  std::string error;
  EXPECT_FALSE(t.read("/no/such/triggers", error));
  EXPECT_NE(error.find("/no/such/triggers"), std::string::npos);
}

TEST(InputTriggersTest, UntilTakesEitherEventOrBoth) {
  EXPECT_EQ(engine::untilEvents("finish"), std::vector<std::string>{"finish"});
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(engine::untilEvents("finish,death"), (std::vector<std::string>{"finish", "death"}));
  // A trailing comma is not dropped: it yields an empty last name.
  EXPECT_EQ(engine::untilEvents("finish,"), (std::vector<std::string>{"finish", ""}));
}

}  // namespace
