#pragma once
// The one place that builds the game's analytics events and user properties: every other folder
// calls one of these operations, and the event goes to the installed analytics service
// (services/AnalyticsEvents.h) with its parameters in order. Kept with the engine (one per game
// set-up); reach it with AnalyticsEventTracker::Instance().
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "services/AnalyticsEvents.h"

namespace teko {

class AnalyticsEventTracker : public engine::EngineExtension {
 public:
  // Nothing sets them, so the "network" parameters are always empty.
  std::string lastLoadedRewardedNetwork;
  std::string lastLoadedInterstitialNetwork;

  static AnalyticsEventTracker& Instance();

  // The hero's name for the stored "USED_CHARACTER_INDEX" ("Unknown" past the four heroes).
  static std::string characterName(int index);

  // Level scene timing: the scene loaded (for "duration"), play began (for "time_spent").
  void markLevelSceneLoaded();
  void markLevelPlayStarted();

  void trackLevelStart(std::string_view from);
  void trackLevelEnd(int stars);
  void trackRevive();
  void trackReachCheckpoint(bool backToCheckpoint, engine::Vec2 heroPosition);
  void trackPlayerDie(engine::Vec2 heroPosition);
  void trackWatchRewardedAd(std::string_view scenario);
  void trackWatchInterstitialAd(std::string_view scenario);
  void trackButtonClick(std::string_view name, std::string_view screenName);
  void trackUiAppear(std::string_view name, std::string_view screenName);
  void trackEatItem(std::string_view name);
  // `sessionSpin`: the wheel's id of this run's spins.
  void trackLuckySpin(std::string_view sessionSpin, int fee, std::string_view reward);
  void trackNotification(std::string_view name, bool succeed);
  // A parameterless event ("Level_3_firsttimeplay_win", "Behaviour_Level_1_Fire"...).
  void logEvent(std::string_view name);

  // User properties.
  void trackTotalCoins();
  void trackTotalBullets();
  void trackLevelMax(int lvl);
  void tracLastLevel(int lvl);
  void trackCharacters();
  void trackCharacterSwitch(std::string_view character);
  void trackTotalPlayTime(int time);
  void trackLastScenario(std::string_view scenario);
  void setUserProperty(std::string_view key, std::string_view value);

  // The attribution milestones (their tokens are settings).
  void trackAttributionLevelStart();
  void trackAttributionLevelPassed();
  void trackAttributionLevelFailed();

 private:
  void send(std::string_view name, const AnalyticsEvents::Params& params);
  double sceneLoadedAt_ = 0;  // real seconds
  double playStartedAt_ = 0;  // game seconds
  bool playStarted_ = false;
};

}  // namespace teko
