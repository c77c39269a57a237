// The saved format: every key's exact string, type and default, and a round trip of each through
// a real preferences file across an engine restart.
#include "core/PrefsKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "CoreTestSupport.h"
#include "core/StaticStrings.h"
#include "platform/Engine.h"

using namespace teko;
using teko::testing::LogCapture;
using teko::testing::ScratchDir;
using SS = teko::StaticStrings;

namespace {

using AnyKey = std::variant<prefs::IntKey, prefs::FloatKey, prefs::StringKey>;
using Sample = std::variant<int, float, std::string>;

// One row of the saved format, run as its own test. `defaultValue` and `stored` must hold the
// variant alternative that belongs to the key's type: comparing two Samples also compares which
// alternative they hold, and write() takes the value out with std::get, which throws on a
// mismatch. That is why the LastLevel row says 0.f and 0.375f; a plain 0 would become an int.
struct KeyCase {
  const char* label;
  // A function instead of a finished key, because the rows are built while the tests are
  // registered, before a test body has started an engine. The test calls it once per engine, so
  // the second read goes through a key made after the restart.
  std::function<AnyKey()> make;  // made inside a running engine
  std::string key;
  Sample defaultValue;
  // Has to differ from `defaultValue`, or the read after the restart could not tell a saved value
  // from the fallback. It also has to lie inside the key's range, since counters are clamped.
  // 0.375 is exact in binary, so the float row can be compared with plain equality.
  Sample stored;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter in its output; without it the struct would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }

// Two engines given the same directory share one preferences file, which is how the test plays a
// restart.
engine::EngineConfig configIn(const ScratchDir& dir) {
  engine::EngineConfig c;
  c.dataDir = dir.path;
  return c;
}

// The return type is spelled out because std::visit needs one common result type, while get()
// gives an int, a float or a string depending on the key.
Sample read(const AnyKey& k) {
  return std::visit([](const auto& key) -> Sample { return key.get(); }, k);
}
std::string keyOf(const AnyKey& k) {
  return std::visit([](const auto& key) { return key.key; }, k);
}
bool exists(const AnyKey& k) {
  return std::visit([](const auto& key) { return key.exists(); }, k);
}
// The visitor is compiled once for each key type, and `if constexpr` drops the set() calls that do
// not fit that type. `std::decay_t` strips the const reference from the parameter's type; without
// it none of the comparisons would match and nothing would be written.
void write(const AnyKey& k, const Sample& v) {
  std::visit(
      [&](const auto& key) {
        using K = std::decay_t<decltype(key)>;
        if constexpr (std::is_same_v<K, prefs::IntKey>) key.set(std::get<int>(v));
        if constexpr (std::is_same_v<K, prefs::FloatKey>) key.set(std::get<float>(v));
        if constexpr (std::is_same_v<K, prefs::StringKey>) key.set(std::get<std::string>(v));
      },
      k);
}

// GoogleTest builds a new fixture for each row, so a row gets its own `dir`. As a member, the
// directory outlives both engines created in the test body.
class PrefsKeyTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override { engine::log::setQuiet(true); }
  ScratchDir dir;
};

// Goes through two engine lifetimes with a look at the file between them. The order matters:
// absence and default are checked before the write, the JSON after the first engine has ended, and
// the stored value through a second engine.
TEST_P(PrefsKeyTest, HasItsStringAndDefaultAndSurvivesARestart) {
  const KeyCase& c = GetParam();
  {
    // The inner scope ends this engine before the file is opened below and before the second
    // engine starts on the same directory.
    engine::Engine e(configIn(dir));
    AnyKey k = c.make();
    EXPECT_EQ(keyOf(k), c.key);
    // Reading must not be what creates the key: a missing key reports that it does not exist, yet
    // still reads as its default on the next line.
    EXPECT_FALSE(exists(k));
    EXPECT_EQ(read(k), c.defaultValue);
    write(k, c.stored);
    e.step(0.02);  // the frame's end writes the file
  }
  // The file holds the value under the exact key with its JSON type.
  std::ifstream in(dir.path / engine::Preferences::kFileName);
  // With exceptions switched off, a missing or malformed file gives a discarded value. contains()
  // is false for it, so the assertion below fails and prints the content instead of the test
  // ending in an exception.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  // Must stop the test on failure, because `doc[c.key]` on a non-const document would insert a
  // null under a missing key.
  ASSERT_TRUE(doc.contains(c.key)) << doc.dump();
  if (std::holds_alternative<int>(c.stored)) {
    EXPECT_TRUE(doc[c.key].is_number_integer());
  } else if (std::holds_alternative<float>(c.stored)) {
    // An integer in the file does not pass here: 0.375 has to be stored as a JSON floating-point
    // number.
    EXPECT_TRUE(doc[c.key].is_number_float());
  } else {
    EXPECT_TRUE(doc[c.key].is_string());
  }

  engine::Engine again(configIn(dir));
  AnyKey k = c.make();
  // Together with the false result in the first engine, this shows that the key's existence came
  // from the file.
  EXPECT_TRUE(exists(k));
  EXPECT_EQ(read(k), c.stored);
}

using std::string;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, PrefsKeyTest, ::testing::Values(
    KeyCase{"Coins", [] { return AnyKey{prefs::coins()}; }, "COINS", 0, 999999},
    KeyCase{"Points", [] { return AnyKey{prefs::points(7)}; }, "POINTS7", 0, 12345},
    KeyCase{"Stars", [] { return AnyKey{prefs::stars(120)}; }, "STARS120", 0, 3},
    KeyCase{"Unlocked", [] { return AnyKey{prefs::unlockedLevel(121)}; }, "UNLOCKED_LEVELS121", 0, 1},
    KeyCase{"PlayerState", [] { return AnyKey{prefs::playerState()}; }, "PLAYER_STATE", string(""), string("2;14")},
    KeyCase{"MaxUnlocked", [] { return AnyKey{prefs::maxUnlockedLevel()}; }, "MAX_UNLOCKED_LVL", 0, 120},
    KeyCase{"Sound", [] { return AnyKey{prefs::soundMuted()}; }, "SOUND_ENABLED", 0, 1},
    KeyCase{"RateCount", [] { return AnyKey{prefs::rateDialogShowCount()}; }, "RATE_DIALOG_SHOW_COUNT", 0, 5},
    KeyCase{"RateDone", [] { return AnyKey{prefs::rateWasDone()}; }, "RATE_WAS_DONE", 0, 1},
    KeyCase{"Cookies", [] { return AnyKey{prefs::cookiesDialogDisplayed()}; }, "COOKIES_DISPLAYED", 0, 1},
    KeyCase{"LastLevel", [] { return AnyKey{prefs::lastSelectedLevelButtonPosition()}; }, "LAST_SELECTED_LEVEL", 0.f, 0.375f},
    KeyCase{"Bullets", [] { return AnyKey{prefs::bulletsCount()}; }, "BULLETS", 0, 7},
    KeyCase{"Potions", [] { return AnyKey{prefs::potionCount()}; }, "POTIONS", 0, 1},
    KeyCase{"HeroIndex", [] { return AnyKey{prefs::characterUsedIndex()}; }, "USED_CHARACTER_INDEX", 0, 3},
    KeyCase{"HeroesOwned", [] { return AnyKey{prefs::characterOwned()}; }, "OWNED_CHARACTERS", string("0"), string("0;2")},
    KeyCase{"Tutorial", [] { return AnyKey{prefs::tutorial()}; }, "TUTORIAL_SHOWED", 0, 1},
    KeyCase{"ResumeTutorial", [] { return AnyKey{prefs::resumeFromCheckpointTutorial()}; }, "TUTORIAL_RESUME_CHECKPOINT_SHOWED", 0, 1},
    KeyCase{"CoinsTutorial", [] { return AnyKey{prefs::tutorial3xMoreCoins()}; }, "TUTORIAL_3x_MORE_COINS", 0, 1},
    KeyCase{"FreeGift", [] { return AnyKey{prefs::freeGiftEnabled()}; }, "FREE_GIFT_ENABLED", 0, 1},
    KeyCase{"PlayTime", [] { return AnyKey{prefs::totalPlayTime()}; }, "TOTAL_PLAY_TIME", 0, 86400},
    KeyCase{"PlayCount", [] { return AnyKey{prefs::levelPlayCount(12)}; }, "Level_12_play_count", 0, 2},
    KeyCase{"InterstitialClicks", [] { return AnyKey{prefs::interstitialClicks(prefs::dateKey(2026, 3, 9))}; }, "INTERSTITIAL_CLICKS_03-09-2026", 0, 30},
    KeyCase{"BannerClicks", [] { return AnyKey{prefs::bannerClicks(prefs::dateKey(2026, 12, 31))}; }, "BANNER_CLICKS_12-31-2026", 0, 4},
    KeyCase{"Notification", [] { return AnyKey{prefs::notification24H()}; }, "Notification_24H", 0, 1},
    KeyCase{"TotalGold", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Gold)}; }, "totalGold", 100, 350},
    KeyCase{"TotalEnergy", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Energy)}; }, "totalEnergy", 0, 2},
    KeyCase{"TotalLife", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Life)}; }, "totalLife", 0, 2},
    KeyCase{"TotalMoney", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Money)}; }, "totalMoney", 0, 2},
    KeyCase{"TotalGem1", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Gem1)}; }, "totalGem1", 0, 2},
    KeyCase{"TotalGem2", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Gem2)}; }, "totalGem2", 0, 2},
    KeyCase{"TotalGem3", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Gem3)}; }, "totalGem3", 0, 2},
    KeyCase{"TotalGem4", [] { return AnyKey{*prefs::wheelTotal(RewardEnum::Gem4)}; }, "totalGem4", 0, 2}),
    [](const auto& param) { return std::string(param.param.label); });
// clang-format on

TEST(PrefsKeys, AFreshInstallReadsAsANewPlayer) {
  engine::log::setQuiet(true);
  engine::Engine e;
  EXPECT_EQ(prefs::coins().get(), 0);
  EXPECT_EQ(prefs::bulletsCount().get(), 0);
  EXPECT_EQ(prefs::unlockedLevel(2).get(), 0);
  EXPECT_EQ(prefs::maxUnlockedLevel().get(), 0);
  EXPECT_EQ(prefs::characterUsedIndex().get(), 0);
  // The default text "0" parses to a list holding hero 0, so a new player already owns one hero.
  EXPECT_EQ(prefs::parseOwnedCharacters(prefs::characterOwned().get()), std::vector<int>{0});
  // The key's string is SOUND_ENABLED, but the value counts the other way round: 0 leaves the
  // sound on and 1 is the muted state.
  EXPECT_EQ(prefs::soundMuted().get(), 0);  // sound on
  EXPECT_EQ(prefs::freeGiftEnabled().get(), 0);
  // The result is an optional-like value that the table above dereferences. None has no total, so
  // callers have to test the result before using `*`.
  EXPECT_FALSE(prefs::wheelTotal(RewardEnum::None));
}

TEST(PrefsKeys, AValueOfAnotherTypeReadsAsTheDefault) {
  engine::log::setQuiet(true);
  engine::Engine e;
  // Goes past the typed keys and writes straight into the preferences, putting a string under an
  // integer key and an integer under a string key.
  e.prefs().setString("BULLETS", "many");
  e.prefs().setInt("OWNED_CHARACTERS", 3);
  EXPECT_EQ(prefs::bulletsCount().get(), 0);
  EXPECT_EQ(prefs::characterOwned().get(), "0");
}

// A hand-edited save: counters outside any sane range read as the nearest sane value, and
// additions stop at the ends instead of overflowing.
TEST(PrefsKeys, CountersReadInsideTheirRangesAndSaturate) {
  engine::log::setQuiet(true);
  ScratchDir dir;
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine below is started on the directory.
    std::ofstream(dir.path / engine::Preferences::kFileName)
        << R"({"COINS": 99999999999999, "BULLETS": -3, "STARS4": 9, "POINTS4": -20,)"
           R"( "RATE_DIALOG_SHOW_COUNT": 2147483647, "MAX_UNLOCKED_LVL": 500,)"
           R"( "Level_3_play_count": 2147483647, "totalGold": -1, "TOTAL_PLAY_TIME": -5})";
  }
  engine::Engine e(configIn(dir));
  // `read` is what the damaged value must come out as, and `afterAdd` what must be read and saved
  // after adding `delta`.
  struct Case {
    std::function<prefs::IntKey()> key;
    int read;
    int delta;
    int afterAdd;
  };
  // The sum starts from the clamped value, not from the number in the file: POINTS4 holds -20,
  // reads as 0, and adding 250 gives 250, not 230. COINS does not fit an int and reads as 999999,
  // where adding 1 changes nothing. The play count already stands at INT_MAX, so a plain addition
  // would overflow.
  const Case cases[] = {
      {prefs::coins, 999999, 1, 999999},
      {prefs::bulletsCount, 0, -1, 0},
      {[] { return prefs::stars(4); }, 3, 1, 3},
      {[] { return prefs::points(4); }, 0, 250, 250},
      {prefs::rateDialogShowCount, SS::ShowRateDialogEvery - 1, 1, SS::ShowRateDialogEvery - 1},
      {prefs::maxUnlockedLevel, SS::LevelsCount, 1, SS::LevelsCount},
      {[] { return prefs::levelPlayCount(3); }, INT_MAX, 1, INT_MAX},
      {[] { return *prefs::wheelTotal(RewardEnum::Gold); }, 0, 100, 100},
      {prefs::totalPlayTime, 0, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    prefs::IntKey k = c.key();
    EXPECT_EQ(k.get(), c.read) << k.key;
    k.add(c.delta);
    EXPECT_EQ(k.get(), c.afterAdd) << k.key;
    // Reads the preferences directly, without the key's own clamping on reading, so it shows that
    // the value was limited before it was stored.
    EXPECT_EQ(e.prefs().getInt(k.key), c.afterAdd) << k.key;  // what is saved
  }
  // The loop left 999999 under COINS, so the 0 below can only come from this call: set() clamps as
  // well as add().
  prefs::coins().set(-40);
  EXPECT_EQ(e.prefs().getInt("COINS"), 0);
}

TEST(PrefsKeys, OwnedHeroesAreParsedAndDamagedPiecesSkippedWithOneLine) {
  struct Case {
    const char* text;
    std::vector<int> heroes;
    size_t warnings;
  };
  // Warnings are counted per text, not per damaged piece: "0;;x;1" has an empty piece and an "x"
  // but logs one line. An empty text gives an empty list; the parser does not add hero 0 by
  // itself. 99999999999 is too large for an int and is skipped like any other bad piece.
  for (const Case& c : {Case{"0", {0}, 0}, Case{"0;2;3", {0, 2, 3}, 0}, Case{"0;;x;1", {0, 1}, 1},
                        Case{"", {}, 1}, Case{"0;99999999999", {0}, 1}}) {
    // Created anew for each case, so the warning counts do not add up across the loop.
    LogCapture log;
    EXPECT_EQ(prefs::parseOwnedCharacters(c.text), c.heroes) << c.text;
    EXPECT_EQ(log.warnings.size(), c.warnings) << c.text;
  }
}

}  // namespace
