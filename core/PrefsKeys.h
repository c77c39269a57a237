#pragma once
// Every key of the player's saved data with its value type and its default: the one place that
// fixes the saved format. Values go through the engine's preference store; a missing key (or one
// stored with another type) reads as its default. Counters have a range: what is read is clamped
// into it, what is written too, and add() saturates at its ends.
//
//   prefs::coins().add(10);
//   prefs::stars(level).get();
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CounterRange.h"
#include "core/Enums.h"

namespace teko::prefs {

struct IntKey {
  std::string key;
  int defaultValue = 0;
  CounterRange range{};
  int get() const;
  void set(int value) const;
  void add(int delta) const;  // saturating
  bool exists() const;
};
struct FloatKey {
  std::string key;
  float defaultValue = 0;
  float get() const;
  void set(float value) const;
  bool exists() const;
};
struct StringKey {
  std::string key;
  std::string defaultValue;
  std::string get() const;
  void set(std::string_view value) const;
  bool exists() const;
};

IntKey coins();                   // "COINS": coin balance, counters::coins
IntKey points(int level);         // "POINTS"+n: best score of level n
IntKey stars(int level);          // "STARS"+n: 1-3 stars of that best score (0 when none)
IntKey unlockedLevel(int level);  // "UNLOCKED_LEVELS"+n: 1 when unlocked (level 1 always is)
StringKey playerState();          // "PLAYER_STATE": "<lives>;<level just finished>", "" after death
IntKey maxUnlockedLevel();        // "MAX_UNLOCKED_LVL"
IntKey soundMuted();              // "SOUND_ENABLED": despite the name, above 0 means muted
IntKey rateDialogShowCount();     // "RATE_DIALOG_SHOW_COUNT": modulo ShowRateDialogEvery
IntKey rateWasDone();             // "RATE_WAS_DONE"
IntKey cookiesDialogDisplayed();  // "COOKIES_DISPLAYED"
FloatKey lastSelectedLevelButtonPosition();  // "LAST_SELECTED_LEVEL": level selection scroll
IntKey bulletsCount();        // "BULLETS": default bulletsOnGameStart, counters::bullets
IntKey potionCount();         // "POTIONS": 1 when a potion waits for the next level start
IntKey characterUsedIndex();  // "USED_CHARACTER_INDEX": 0 Teko, 1 Zerer, 2 Davi, 3 Vaz
StringKey characterOwned();   // "OWNED_CHARACTERS": indices joined by ';', default "0"
IntKey tutorial();            // "TUTORIAL_SHOWED"
IntKey touchControls();       // "TOUCH_CONTROLS": 1 when the on-screen controls are chosen
IntKey resumeFromCheckpointTutorial();             // "TUTORIAL_RESUME_CHECKPOINT_SHOWED"
IntKey tutorial3xMoreCoins();                      // "TUTORIAL_3x_MORE_COINS"
IntKey freeGiftEnabled();                          // "FREE_GIFT_ENABLED": 1 when a free spin waits
IntKey totalPlayTime();                            // "TOTAL_PLAY_TIME": whole seconds
IntKey levelPlayCount(int level);                  // "Level_"+n+"_play_count"
IntKey interstitialClicks(std::string_view date);  // "INTERSTITIAL_CLICKS_"+date
IntKey bannerClicks(std::string_view date);        // "BANNER_CLICKS_"+date
IntKey notification24H();                          // "Notification_24H"
// "totalGold" ... "totalGem4": running totals of the wheel's prizes; nullopt for None. The
// defaults are the values written on the wheel's first open (gold 100, the others 0).
std::optional<IntKey> wheelTotal(RewardEnum kind);

// The date part of the daily click keys: "MM-dd-yyyy".
std::string dateKey(int year, int month, int day);

// The owned heroes of an "OWNED_CHARACTERS" value, in stored order. Pieces that are not a
// decimal number are skipped with one log line.
std::vector<int> parseOwnedCharacters(std::string_view value);

}  // namespace teko::prefs
