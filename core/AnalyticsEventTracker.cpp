/*
 * Reports what happens in the game to three services: analytics events, analytics user properties
 * and attribution. Event methods with parameters gather the current level, the hero and their own
 * arguments, then pass through send, which logs the parameters and forwards them. User properties
 * take a separate path through setUserProperty, and attribution events go straight to their
 * service with a token. The only state changed here is the level's timing: markLevelSceneLoaded
 * must come first, then markLevelPlayStarted, so that trackLevelEnd can measure from both marks.
 */
#include "core/AnalyticsEventTracker.h"

#include <array>
#include <cmath>
#include <sstream>

#include "core/GameManager.h"
#include "core/PrefsKeys.h"
#include "core/StaticStrings.h"
#include "platform/Log.h"
#include "services/Adverts.h"
#include "services/AnalyticsUserProperties.h"
#include "services/Attribution.h"
#include "services/NetworkReachability.h"

namespace teko {
namespace {

// The position is the hero's index in the preferences, and trackCharacters relies on the same
// numbering (1 is Zerer, 2 Davi, 3 Vaz), so reordering the names would mislabel the reports.
constexpr std::array<std::string_view, 4> kHeroes{"Teko", "Zerer", "Davi", "Vaz"};

std::string boolText(bool b) { return b ? "True" : "False"; }

std::string decimal(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

int level() { return GameManager::instance().CurrentLevel; }
// Read from the preferences at each call, so an event carries the hero selected when it is sent.
std::string character() {
  return AnalyticsEventTracker::characterName(prefs::characterUsedIndex().get());
}

}  // namespace

AnalyticsEventTracker& AnalyticsEventTracker::Instance() {
  return engine::Engine::get().extension<AnalyticsEventTracker>();
}

// An index outside the table, negative ones included, gives "Unknown"; the check has to precede
// the cast to size_t.
std::string AnalyticsEventTracker::characterName(int index) {
  if (index < 0 || index >= int(kHeroes.size())) return "Unknown";
  return std::string(kHeroes[size_t(index)]);
}

// Play start is set here too, so a level that ends before markLevelPlayStarted is timed from its
// loading and not from the previous level's mark.
void AnalyticsEventTracker::markLevelSceneLoaded() {
  sceneLoadedAt_ = engine::time().unscaledTime;
  playStartedAt_ = engine::time().time;
  playStarted_ = false;
}

void AnalyticsEventTracker::markLevelPlayStarted() {
  // A revive shows the start banner again: the level's play began the first time.
  if (playStarted_) return;
  // Stays set until markLevelSceneLoaded clears it, so later calls in the same level leave the
  // start time alone.
  playStarted_ = true;
  playStartedAt_ = engine::time().time;
}

// Only the log gets the values as text; the service receives the parameters unchanged.
void AnalyticsEventTracker::send(std::string_view name, const AnalyticsEvents::Params& params) {
  for (const auto& [key, value] : params)
    engine::log::info("Create param: ", key, ", Value: ", AnalyticsEvents::text(value));
  analyticsEvents().logEvent(name, params);
}

// Bypasses send, so an event without parameters leaves no log line from here.
void AnalyticsEventTracker::logEvent(std::string_view name) { analyticsEvents().logEvent(name); }

void AnalyticsEventTracker::trackLevelStart(std::string_view from) {
  send("level_start",
       {{"level", level()}, {"from", std::string(from)}, {"character", character()}});
}

// The pass value is fixed, so this is for won levels only. Play from 12.4 to 95.2 s gives 82.8,
// reported as 82 whole seconds; a negative difference becomes 0.
void AnalyticsEventTracker::trackLevelEnd(int stars) {
  // Play time measured, not read off the count-down: time bonuses would make that negative.
  const int spent = std::max(0, int(std::floor(engine::time().time - playStartedAt_)));
  // Unscaled time, counted from the scene's loading, whereas time_spent uses the engine's scaled
  // clock from the start of play.
  const double duration = engine::time().unscaledTime - sceneLoadedAt_;
  // Duration is rounded to hundredths before it becomes text: 83.456 is sent as "83.46".
  send("level_end", {{"level", level()},
                     {"pass", boolText(true)},
                     {"time_spent", spent},
                     {"character", character()},
                     {"star", stars},
                     {"duration", decimal(std::round(duration * 100) / 100)}});
}

void AnalyticsEventTracker::trackRevive() {
  send("revive", {{"level", level()}, {"character", character()}});
}

void AnalyticsEventTracker::trackReachCheckpoint(bool backToCheckpoint, engine::Vec2 p) {
  send("reach_checkpoint", {{"level", level()},
                            {"character", character()},
                            {"back_to_checkpoint", boolText(backToCheckpoint)},
                            {"x_position", decimal(p.x)},
                            {"y_position", decimal(p.y)}});
}

void AnalyticsEventTracker::trackPlayerDie(engine::Vec2 p) {
  send("player_die", {{"level", level()},
                      {"character", character()},
                      {"x_position", decimal(p.x)},
                      {"y_position", decimal(p.y)}});
}

// Sets the last_scenarios user property before logging the event. Reachability and video
// availability are sampled at the call, so they describe that moment.
void AnalyticsEventTracker::trackWatchRewardedAd(std::string_view scenario) {
  trackLastScenario(scenario);
  send("watch_reward_ads", {{"scenarios", std::string(scenario)},
                            {"network", lastLoadedRewardedNetwork},
                            {"internet_available", boolText(networkReachable())},
                            {"has_video", boolText(adverts().rewardedAvailable())}});
}

void AnalyticsEventTracker::trackWatchInterstitialAd(std::string_view scenario) {
  trackLastScenario(scenario);
  send("interstitial_ads_impression", {{"scenarios", std::string(scenario)},
                                       {"network", lastLoadedInterstitialNetwork},
                                       {"internet_available", boolText(networkReachable())},
                                       {"has_video", boolText(adverts().isInterstitialReady())}});
}

void AnalyticsEventTracker::trackButtonClick(std::string_view name, std::string_view screen) {
  send("button_click", {{"name", std::string(name)}, {"screen_name", std::string(screen)}});
}

void AnalyticsEventTracker::trackUiAppear(std::string_view name, std::string_view screen) {
  send("ui_appear", {{"name", std::string(name)}, {"screen_name", std::string(screen)}});
}

void AnalyticsEventTracker::trackEatItem(std::string_view name) {
  send("eat_item", {{"name", std::string(name)}, {"level", level()}});
}

void AnalyticsEventTracker::trackLuckySpin(std::string_view sessionSpin, int fee,
                                           std::string_view reward) {
  send("lucky_spin", {{"session_spin", std::string(sessionSpin)},
                      {"fee", fee},
                      {"get_item", std::string(reward)}});
}

void AnalyticsEventTracker::trackNotification(std::string_view name, bool succeed) {
  send("noti_recieve", {{"name", std::string(name)}, {"succeed_displaying", boolText(succeed)}});
}

// Values are text, so callers convert numbers first.
void AnalyticsEventTracker::setUserProperty(std::string_view key, std::string_view value) {
  engine::log::info("Set user property: ", key, ", Value: ", value);
  analyticsUserProperties().setUserProperty(key, value);
}

void AnalyticsEventTracker::trackTotalCoins() {
  setUserProperty("total_coins", std::to_string(GameManager::instance().coins()));
}

void AnalyticsEventTracker::trackTotalBullets() {
  setUserProperty("total_bullet", std::to_string(GameManager::instance().bulletsCount()));
}

// Sends the number as given without comparing it to an earlier one; the caller must pass the
// maximum.
void AnalyticsEventTracker::trackLevelMax(int lvl) {
  setUserProperty("level_max", std::to_string(lvl));
}
void AnalyticsEventTracker::tracLastLevel(int lvl) {
  setUserProperty("last_level", std::to_string(lvl));
}

// Ownership is looked up as a semicolon followed by the hero's index: ";1;3" reports Zerer and Vaz
// as True and Davi as False. Teko is reported as owned whatever the preference holds.
void AnalyticsEventTracker::trackCharacters() {
  const std::string owned = prefs::characterOwned().get();
  setUserProperty("character_teko", "True");
  setUserProperty("character_zerer", boolText(owned.find(";1") != std::string::npos));
  setUserProperty("character_davi", boolText(owned.find(";2") != std::string::npos));
  setUserProperty("character_vaz", boolText(owned.find(";3") != std::string::npos));
}

void AnalyticsEventTracker::trackCharacterSwitch(std::string_view c) {
  setUserProperty("character", c);
}
void AnalyticsEventTracker::trackTotalPlayTime(int time) {
  setUserProperty("total_playing", std::to_string(time));
}
void AnalyticsEventTracker::trackLastScenario(std::string_view s) {
  setUserProperty("last_scenarios", s);
}

// Attribution events skip send and carry a name and token only, without level or hero.
void AnalyticsEventTracker::trackAttributionLevelStart() {
  attribution().trackEvent("level_start", StaticStrings::AttributionTokenLevelStart());
}
void AnalyticsEventTracker::trackAttributionLevelPassed() {
  attribution().trackEvent("level_passed", StaticStrings::AttributionTokenLevelPassed());
}
void AnalyticsEventTracker::trackAttributionLevelFailed() {
  attribution().trackEvent("level_failed", StaticStrings::AttributionTokenLevelFailed());
}

}  // namespace teko
