// The level flow with the built-in advert service on, as a desktop player meets it: a finished
// level's coins doubled by a video, a restart that shows an interstitial only after the interval,
// and analytics.jsonl recording the level, the video and the adverts with their parameters.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/PrefsKeys.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "player/FinishRules.h"
#include "services/AnalyticsJournal.h"
#include "services/HideBannerOnObjectActive.h"
#include "tests/services/ServiceWorld.h"
#include "ui/ReviveGUIController.h"
#include "ui/RewardToast.h"

namespace teko::servicetest {
namespace {

std::vector<nlohmann::json> journal(const std::filesystem::path& dir) {
  std::vector<nlohmann::json> out;
  for (auto& l : lines(readAll(dir / AnalyticsJournal::kFileName)))
    out.push_back(nlohmann::json::parse(l));
  return out;
}

const nlohmann::json* find(const std::vector<nlohmann::json>& records, std::string_view type,
                           std::string_view name) {
  for (auto& r : records)
    if (r["type"] == type && r.value("name", "") == name) return &r;
  return nullptr;
}

bool finishLevel(ServiceWorld& w) {
  engine::Input::get()->injectKey(engine::key::Right, true);
  const bool reached = w.until([&] { return w.hero()->levelFinished; }, 60 * 30);
  engine::Input::get()->injectKey(engine::key::Right, false);
  if (!reached) return false;
  // Past the level reward window (its own tests are in tests/menus): on to the result.
  if (!w.until([&] { return w.menus()->randomRewardGUI->activeSelf(); }, 60 * 30)) return false;
  w.menus()->RandomRewardHide();
  return w.until(
      [&] {
        auto* r = w.engine().scene().findExtension<LevelEndRecord>();
        return r && r->countUpDone;
      },
      60 * 30);
}

TEST(GameFlow, AFinishedLevelsCoinsComeWithAVideoAndARestartShowsAnInterstitial) {
  TempDir dir;
  double playedSeconds = 0;
  {
    ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
    ASSERT_TRUE(w.playing());
    // Time bonuses put more on the clock than the level starts with: the time spent is still
    // the time played, not 300 minus what is left.
    w.hero()->time += 400;
    const double startedAt = w.engine().time().time;
    ASSERT_TRUE(finishLevel(w));
    playedSeconds = w.engine().time().time - startedAt;
    const int coins = w.gm().coins();
    const int saved = prefs::coins().get();
    w.menus()->levelFinishRewardButton->click();
    ASSERT_EQ(w.house()->showing(), HouseAdverts::Showing::Rewarded);
    EXPECT_FALSE(w.menus()->levelFinishRewardButton->interactable());
    w.seconds(HouseAdverts::kRewardedSeconds + 0.1);
    w.house()->pressClose();
    EXPECT_EQ(w.gm().coins(), coins + 100);
    EXPECT_EQ(prefs::coins().get(), saved + 100);
    EXPECT_NE(w.engine().scene().findComponent<RewardToast>(), nullptr);

    // Well past the interval since the run began, and the level end loaded one.
    ASSERT_TRUE(w.ads()->interstitialAllowed());
    w.menus()->levelCompleteRestartButton->click();
    EXPECT_EQ(w.house()->showing(), HouseAdverts::Showing::Interstitial);
    GameMenusController* before = w.menus();
    w.seconds(HouseAdverts::kInterstitialCloseAfter + 0.1);
    EXPECT_EQ(w.menus(), before);  // the next play waits for the advert to close
    w.house()->pressClose();
    ASSERT_TRUE(w.until([&] { return w.menus() && w.menus()->GetReadyGUI->activeSelf(); }, 120));
    // Straight after that close, a second restart is inside the interval.
    ASSERT_TRUE(w.playing());
    w.seconds(3);
    EXPECT_FALSE(w.ads()->checkIfCanShowInterstitial());
    w.menus()->RestartLevel("pause_restart");
    EXPECT_EQ(w.house()->showing(), HouseAdverts::Showing::None);
  }
  auto records = journal(dir.path);
  const nlohmann::json* end = find(records, "event", "level_end");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ((*end)["params"]["level"], 1);
  EXPECT_EQ((*end)["params"]["pass"], "True");
  EXPECT_EQ((*end)["params"]["character"], "Teko");
  EXPECT_GE((*end)["params"]["time_spent"].get<int>(), 1);
  EXPECT_LE((*end)["params"]["time_spent"].get<int>(), int(playedSeconds) + 1);
  EXPECT_TRUE((*end)["params"]["star"].is_number_integer());
  const nlohmann::json* video = find(records, "event", "watch_reward_ads");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["params"]["scenarios"], "game_finish_coins_button");
  EXPECT_EQ((*video)["params"]["has_video"], "True");
  const nlohmann::json* interstitial = find(records, "event", "interstitial_ads_impression");
  ASSERT_NE(interstitial, nullptr);
  EXPECT_EQ((*interstitial)["params"]["scenarios"], "restart_level");
  const nlohmann::json* start = find(records, "event", "level_start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((*start)["params"]["from"], "level_complete_restart");
  EXPECT_NE(find(records, "attribution", "level_passed"), nullptr);
  EXPECT_NE(find(records, "attribution", "level_start"), nullptr);
  EXPECT_NE(find(records, "user_property", "last_scenarios"), nullptr);
  bool revenue = false;
  for (auto& r : records)
    revenue |= r["type"] == "ad_revenue" && r["placement"] == "PlacementRestartLevel";
  EXPECT_TRUE(revenue);
}

TEST(GameFlow, ADeathIsRecordedWithThePlacesAndTheRevive) {
  TempDir dir;
  {
    ServiceWorld w(dir.path, ServiceWorld::Options::level("checkpoint.tmj"));
    ASSERT_TRUE(w.playing());
    engine::Input::get()->injectKey(engine::key::Right, true);
    ASSERT_TRUE(w.until([&] { return w.gm().checkpointReached; }, 60 * 20));
    engine::Input::get()->injectKey(engine::key::Right, false);
    w.hero()->Die(false);
    ASSERT_TRUE(w.until([&] { return w.menus()->reviveGUI->activeSelf(); }, 60 * 5));
    w.menus()->reviveGUI->getComponent<ReviveGUIController>()->reviveButton->click();
    w.seconds(HouseAdverts::kRewardedSeconds + 0.1);
    w.house()->pressClose();
    w.frames(2);
    EXPECT_FALSE(w.hero()->isDead);
  }
  auto records = journal(dir.path);
  const nlohmann::json* die = find(records, "event", "player_die");
  ASSERT_NE(die, nullptr);
  EXPECT_TRUE((*die)["params"]["x_position"].is_string());
  const nlohmann::json* checkpoint = find(records, "event", "reach_checkpoint");
  ASSERT_NE(checkpoint, nullptr);
  EXPECT_EQ((*checkpoint)["params"]["back_to_checkpoint"], "False");
  EXPECT_NE(find(records, "event", "revive"), nullptr);
  EXPECT_NE(find(records, "attribution", "level_failed"), nullptr);
  const nlohmann::json* video = find(records, "event", "watch_reward_ads");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["params"]["scenarios"], "revive");
}

TEST(GameFlow, TheBannerShowsAfterTheIntroAndHidesUnderAScreenThatAsksForIt) {
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  w.seconds(1);  // loaded with the intro, shown at its end once the load is done
  ASSERT_TRUE(w.house()->bannerVisible());
  engine::GameObject& screen = w.engine().scene().createObject("Screen");
  screen.addComponent<HideBannerOnObjectActive>();
  EXPECT_FALSE(w.house()->bannerVisible());
  screen.setActive(false);
  EXPECT_TRUE(w.house()->bannerVisible());
}

TEST(GameFlow, AMouseClickOrEscapeOnAnAdvertSkipsTheVideo) {
  TempDir dir;
  ServiceWorld w(dir.path, ServiceWorld::Options::level("finish.tmj"));
  ASSERT_TRUE(w.playing());
  w.seconds(1);
  ASSERT_TRUE(w.ads()->showRewarded("RewardedGameOver"));
  w.frame();
  engine::GameObject* close = w.engine().persistentScene().find("Close");
  ASSERT_NE(close, nullptr);
  testsupport::mouseClick(w.engine(), testsupport::centreOf(*close));
  EXPECT_EQ(w.house()->showing(), HouseAdverts::Showing::None);
  EXPECT_EQ(w.timeScale(), 1);  // back to play, nothing paid
  EXPECT_EQ(w.gm().coins(), 0);

  // Escape does the same for a keyboard player, and does not pause the level under it.
  ASSERT_TRUE(w.ads()->showRewarded("RewardedGameOver"));
  w.frame();
  engine::Input::get()->injectKey(engine::key::Escape, true);
  w.frame();
  engine::Input::get()->injectKey(engine::key::Escape, false);
  w.frame();
  EXPECT_EQ(w.house()->showing(), HouseAdverts::Showing::None);
  EXPECT_FALSE(w.menus()->PauseGUI->activeSelf());
  EXPECT_EQ(w.timeScale(), 1);
}

TEST(GameFlow, WithoutAdvertsTheVideoButtonsAreNotOffered) {
  TempDir dir;
  ServiceWorld::Options o = ServiceWorld::Options::level("finish.tmj");
  o.adverts = false;
  ServiceWorld w(dir.path, o);
  ASSERT_TRUE(w.playing());
  EXPECT_EQ(w.ads(), nullptr);
  w.hero()->Die(false);
  ASSERT_TRUE(w.until([&] { return w.menus()->TimeoutGUI->activeSelf(); }, 60 * 5));
  // Without an advert service the video buttons are not offered at all.
  EXPECT_FALSE(w.menus()->gameOverRewardButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace teko::servicetest
