// The analytics events as the game sends them (parameters, their order and kinds), and what each
// rewarded placement grants in a running level.
#include <gtest/gtest.h>

#include "core/AnalyticsEventTracker.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsUserProperties.h"
#include "tests/services/ServiceWorld.h"
#include "ui/GameRewards.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelectWorldView.h"
#include "ui/RewardToast.h"
#include "ui/StartGame.h"

namespace teko::servicetest {
namespace {

using SS = StaticStrings;

// Records events with their parameters and the user properties while alive.
class Recorded : public AnalyticsEvents, public AnalyticsUserProperties {
 public:
  // Each setter hands back the sink that was installed before. Keeping both and putting them back
  // in the destructor leaves the next test with the sinks it would have had without this one.
  Recorded() {
    events_ = setAnalyticsEvents(this);
    props_ = setAnalyticsUserProperties(this);
  }
  ~Recorded() override {
    setAnalyticsEvents(events_);
    setAnalyticsUserProperties(props_);
  }
  void logEvent(std::string_view name, const Params& params) override {
    events.push_back({std::string(name), params});
  }
  void setUserProperty(std::string_view k, std::string_view v) override {
    props[std::string(k)] = std::string(v);
  }
  // Walks backwards, so the newest event of that name wins and null means none was sent. The
  // pointer leads into the events vector: another logEvent may reallocate it, so read the
  // parameters before the game runs on.
  const Params* last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == name) return &it->second;
    return nullptr;
  }
  std::vector<std::pair<std::string, Params>> events;
  std::map<std::string, std::string> props;

 private:
  AnalyticsEvents* events_ = nullptr;
  AnalyticsUserProperties* props_ = nullptr;
};

// Keeps the order of the parameters, so comparing the result with a list checks the order as well
// as the names.
std::vector<std::string> keys(const AnalyticsEvents::Params& p) {
  std::vector<std::string> out;
  for (auto& [k, v] : p) out.push_back(k);
  return out;
}

TEST(Events, ALevelChosenOnTheMapReportsThatLevelWithItsHeroAndTheOwnedHeroes) {
  TempDir dir;
  Recorded rec;
  ServiceWorld::Options o = ServiceWorld::Options::menu();
  o.adverts = false;
  o.prefs = [](engine::Preferences& p) {
    p.setInt("UNLOCKED_LEVELS3", 1);
    // No hero is known by index 7, which is why the event below is expected to carry "Unknown"
    // rather than a name or an empty value.
    p.setInt("USED_CHARACTER_INDEX", 7);
    p.setInt("COOKIES_DISPLAYED", 1);
  };
  ServiceWorld w(dir.path, o);
  w.frames(2);
  // Set to a level other than the one pressed: the 3 expected below then has to come from the
  // button and not from the level that was current before.
  w.gm().CurrentLevel = 1;
  // levelButtons counts from zero, so index 2 is the button of level 3, the one unlocked in the
  // preferences above.
  w.engine().scene().findComponent<StartGame>()->worlds->levelButtons[2]->LoadLevel();
  const auto* start = rec.last("level_start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(keys(*start), (std::vector<std::string>{"level", "from", "character"}));
  // std::get throws when the variant holds another type, so this also checks that the level goes
  // out as an int and not as text.
  EXPECT_EQ(std::get<int>((*start)[0].second), 3);
  EXPECT_EQ(std::get<std::string>((*start)[1].second), "levels_map");
  EXPECT_EQ(std::get<std::string>((*start)[2].second), "Unknown");
  const auto* click = rec.last("button_click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(std::get<std::string>((*click)[0].second), "level_3_button");
  EXPECT_EQ(std::get<std::string>((*click)[1].second), "levels_map");

  AnalyticsEventTracker::Instance().trackCharacters();  // "OWNED_CHARACTERS" absent
  // Flags travel as the words "True" and "False". Indexing the map with a missing key gives an
  // empty string, so a property that was never sent fails these checks instead of passing as
  // "False".
  EXPECT_EQ(rec.props["character_teko"], "True");
  EXPECT_EQ(rec.props["character_zerer"], "False");
  EXPECT_EQ(rec.props["character_davi"], "False");
  EXPECT_EQ(rec.props["character_vaz"], "False");
}

TEST(Events, ARewardButtonWithoutAVideoStillReportsAndShowsTheNoVideoToast) {
  TempDir dir;
  Recorded rec;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->TimeoutGUI->activeSelf(); }, 60 * 5));
  // A video is playing already: none other is available.
  ASSERT_TRUE(w.ads()->showRewarded("RewardedGameOver"));
  w.menus()->GameOverRewardVideo();
  // The failed request must still be reported. has_video is the fourth parameter and is compared
  // as text, while for network and internet_available just the names and places are checked.
  const auto* report = rec.last("watch_reward_ads");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(keys(*report),
            (std::vector<std::string>{"scenarios", "network", "internet_available", "has_video"}));
  EXPECT_EQ(std::get<std::string>((*report)[0].second), "game_over_coins_button");
  EXPECT_EQ(std::get<std::string>((*report)[3].second), "False");
  // The same scenario name is kept as a user property besides going out with the event.
  EXPECT_EQ(rec.props["last_scenarios"], "game_over_coins_button");
  EXPECT_NE(w.engine().scene().findComponent<RewardToast>(), nullptr);
}

// One row of the reward table: the placement granted and the change expected in each counter. The
// last two fields have defaults, so a row names them just when its reward touches them.
struct GrantCase {
  const char* name;
  std::string_view placement;
  int coins;      // added to the running count and to the stored "COINS"
  int failCoins;  // added to coinsEarnedAtLevelFail
  int bullets;
  bool atClose;   // the revive waits for the close
  int lifes = 1;  // the hero's size after it
  bool dynamite = false;
};

class Grants : public ::testing::TestWithParam<GrantCase> {};

TEST_P(Grants, EachPlacementPaysItsOwnReward) {
  const GrantCase c = GetParam();
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  // Coins and bullets are compared as differences from these readings, so the test does not depend
  // on what a level starts with. The hero's size and dynamite are compared as they stand after the
  // grant.
  const int coins = w.gm().coins(), saved = prefs::coins().get();
  const int fail = w.gm().coinsEarnedAtLevelFail, bullets = w.gm().bulletsCount();
  // Calls the grant directly, with no advert shown. The returned value says what is left to do
  // when the advert closes; the other effects must be there as soon as the call returns.
  auto at = GameRewards::of(w.engine()).grant(c.placement);
  EXPECT_EQ(w.gm().coins() - coins, c.coins);
  EXPECT_EQ(prefs::coins().get() - saved, c.coins);
  EXPECT_EQ(w.gm().coinsEarnedAtLevelFail - fail, c.failCoins);
  EXPECT_EQ(w.gm().bulletsCount() - bullets, c.bullets);
  EXPECT_EQ(at == RewardGrants::AtClose::Revive, c.atClose);
  EXPECT_EQ(w.hero()->lifes, c.lifes);
  EXPECT_EQ(w.hero()->dynamiteActivated, c.dynamite);
}

// Reading a row: "GameOver" adds 50 to the running coins, 50 to the stored ones and 50 to
// coinsEarnedAtLevelFail, while "LevelFinish" adds 100 to the first two and leaves the third
// alone. "Potion" expects size 2 and "Dynamite" has to spell out size 1 to reach the last field.
// "Unknown" checks that a placement outside the table pays nothing. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, Grants,
    ::testing::Values(
        GrantCase{"LevelFinish", SS::PlacementIDRewardedLevelFinishReward, 100, 0, 0, false},
        GrantCase{"GameOver", SS::PlacementIDRewardedGameOverWindow, 50, 50, 0, false},
        GrantCase{"StoreCoins", SS::PlacementIDRewardedCoinsStore, 100, 0, 0, false},
        GrantCase{"Bullets", SS::PlacementIDRewardedGameBullet, 0, 0, 5, false},
        GrantCase{"Revive", SS::PlacementIDRewardedRevive, 0, 0, 0, true},
        GrantCase{"Potion", SS::PlacementIDRewardedGamePotion, 0, 0, 0, false, 2},
        GrantCase{"Dynamite", SS::PlacementIDRewardedGameDynamite, 0, 0, 0, false, 1, true},
        GrantCase{"Unknown", "SomethingElse", 0, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace teko::servicetest
