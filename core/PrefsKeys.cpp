/*
 * Builds small key objects that pair a stored name with a default and, for integers, a range, and
 * reads or writes them through the engine's preference store. Making a key touches no storage;
 * access happens when get(), set(), add() or exists() is called on it. Integers pass through their
 * range in both directions, while floats and strings go as they are. The helpers at the end make
 * the date part of the daily keys and take apart the list of owned heroes.
 */
#include "core/PrefsKeys.h"

#include <charconv>
#include <cstdio>

#include "core/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace teko::prefs {
namespace {

engine::Preferences& store() { return engine::Engine::get().prefs(); }

// The number follows with no separator, so "POINTS" and level 12 give "POINTS12". Saved data is
// found only under this exact form.
std::string withLevel(std::string_view prefix, int level) {
  return std::string(prefix) + std::to_string(level);
}

IntKey intKey(std::string_view key, int defaultValue = 0, CounterRange range = {}) {
  return {std::string(key), defaultValue, range};
}

// The rating dialog's counter runs modulo its period.
constexpr CounterRange kRateDialogCount{0, StaticStrings::ShowRateDialogEvery - 1};
constexpr CounterRange kStars{0, 3};
// Starts at 0 and not 1, because 0 is what maxUnlockedLevel() reads while nothing is stored.
constexpr CounterRange kLevelNumber{0, StaticStrings::LevelsCount};

}  // namespace

// The clamp covers the default and out-of-range stored values too: a stored 7 for stars reads as
// 3.
int IntKey::get() const { return range.clamp(store().getInt(key, defaultValue)); }
void IntKey::set(int value) const { store().setInt(key, range.clamp(value)); }
// Counts from the clamped value, not the raw stored one: with 2 stars, adding 5 stores 3.
void IntKey::add(int delta) const { set(range.add(get(), delta)); }
// Tells a saved value from a default, which get() cannot do: a stored 0 and a missing key can both
// read as 0.
bool IntKey::exists() const { return store().hasKey(key); }
float FloatKey::get() const { return store().getFloat(key, defaultValue); }
void FloatKey::set(float value) const { store().setFloat(key, value); }
bool FloatKey::exists() const { return store().hasKey(key); }
std::string StringKey::get() const { return store().getString(key, defaultValue); }
void StringKey::set(std::string_view value) const { store().setString(key, value); }
bool StringKey::exists() const { return store().hasKey(key); }

IntKey coins() { return intKey(StaticStrings::PrefsCoins, 0, counters::coins); }
IntKey points(int level) {
  return {withLevel(StaticStrings::PrefsPoints, level), 0, counters::tally};
}
IntKey stars(int level) { return {withLevel(StaticStrings::PrefsStars, level), 0, kStars}; }
IntKey unlockedLevel(int level) {
  return {withLevel(StaticStrings::PrefsUnlockedLevels, level), 0};
}
StringKey playerState() { return {std::string(StaticStrings::PrefsPlayerState), ""}; }
IntKey maxUnlockedLevel() { return intKey(StaticStrings::PrefsMaxUnlockedLvl, 0, kLevelNumber); }
IntKey soundMuted() { return intKey(StaticStrings::PrefsPlayerSoundEnabled); }
// The range ends one below the period, but add() stops there and does not wrap, so going round to
// 0 takes a set().
IntKey rateDialogShowCount() { return intKey(StaticStrings::PrefsRateDialog, 0, kRateDialogCount); }
IntKey rateWasDone() { return intKey(StaticStrings::PrefsRateWasDone); }
IntKey cookiesDialogDisplayed() { return intKey(StaticStrings::PrefsCookiesDialogDisplayed); }
FloatKey lastSelectedLevelButtonPosition() {
  return {std::string(StaticStrings::PrefsLastSelectedLevelButtonPosition), 0.f};
}
// The default applies only while no value is stored, so saving a lower count does not bring the
// starting number back.
IntKey bulletsCount() {
  return intKey(StaticStrings::PrefsBulletsCount, StaticStrings::bulletsOnGameStart,
                counters::bullets);
}
IntKey potionCount() { return intKey(StaticStrings::PrefsPotionCount); }
IntKey characterUsedIndex() { return intKey(StaticStrings::PrefsCharacterUsedIndex); }
StringKey characterOwned() { return {std::string(StaticStrings::PrefsCharacterOwned), "0"}; }
IntKey tutorial() { return intKey(StaticStrings::PrefsTutorial); }
IntKey touchControls() { return intKey(StaticStrings::PrefsTouchControls); }
IntKey resumeFromCheckpointTutorial() {
  return intKey(StaticStrings::PrefsResumeFromCheckpointTutorial);
}
IntKey tutorial3xMoreCoins() { return intKey(StaticStrings::PrefsTutorial3xMoreCoins); }
IntKey freeGiftEnabled() { return intKey(StaticStrings::PrefsFreeGiftEnabled); }
IntKey totalPlayTime() { return intKey(StaticStrings::PrefstotalPlayTime, 0, counters::tally); }
IntKey levelPlayCount(int level) {
  return {"Level_" + std::to_string(level) + "_play_count", 0, counters::tally};
}
IntKey interstitialClicks(std::string_view date) {
  return {"INTERSTITIAL_CLICKS_" + std::string(date), 0, counters::tally};
}
IntKey bannerClicks(std::string_view date) {
  return {"BANNER_CLICKS_" + std::string(date), 0, counters::tally};
}
IntKey notification24H() { return intKey("Notification_24H"); }

// None has no counter, so callers must test the result before using it. A kind added to the enum
// without a case here also ends in nullopt.
std::optional<IntKey> wheelTotal(RewardEnum kind) {
  switch (kind) {
    case RewardEnum::Gold:
      return intKey("totalGold", 100, counters::tally);
    case RewardEnum::Energy:
      return intKey("totalEnergy", 0, counters::tally);
    case RewardEnum::Life:
      return intKey("totalLife", 0, counters::tally);
    case RewardEnum::Money:
      return intKey("totalMoney", 0, counters::tally);
    case RewardEnum::Gem1:
      return intKey("totalGem1", 0, counters::tally);
    case RewardEnum::Gem2:
      return intKey("totalGem2", 0, counters::tally);
    case RewardEnum::Gem3:
      return intKey("totalGem3", 0, counters::tally);
    case RewardEnum::Gem4:
      return intKey("totalGem4", 0, counters::tally);
    case RewardEnum::None:
      break;
  }
  return std::nullopt;
}

std::string dateKey(int year, int month, int day) {
  // Large enough for any three ints: at most 11 characters each, two dashes and the terminator
  // make 36.
  char text[48];
  // The arguments change places to put the month first, and zeros pad them: year 5, month 3, day 7
  // gives "03-07-0005".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

std::vector<int> parseOwnedCharacters(std::string_view value) {
  std::vector<int> out;
  bool faulty = false;
  size_t begin = 0;
  // The test is <= so that an empty value or a trailing ';' still yields a last, empty piece,
  // which counts as faulty. "0;x;2" gives 0 and 2 plus the log line.
  while (begin <= value.size()) {
    size_t end = value.find(';', begin);
    if (end == std::string_view::npos) end = value.size();
    std::string_view piece = value.substr(begin, end - begin);
    int n = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    // from_chars stops at the first character that does not fit, so ptr must have reached the end
    // of the piece, or "2a" would pass as 2. A number too large for int sets ec and is skipped.
    // Range and duplicates are not checked here: -1 or a repeated index stays in the list.
    if (!piece.empty() && ec == std::errc{} && ptr == piece.data() + piece.size())
      out.push_back(n);
    else
      faulty = true;
    begin = end + 1;
  }
  if (faulty)
    engine::log::warn("preferences: ", StaticStrings::PrefsCharacterOwned, " '", value,
                      "' has pieces that are not hero numbers; they are ignored");
  return out;
}

}  // namespace teko::prefs
