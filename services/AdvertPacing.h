#pragma once
// When an interstitial or the banner may be shown: a minimum interval between the close of one
// interstitial and the next, and a daily limit of clicks for each, counted in the preference store
// under prefix + the local date ("INTERSTITIAL_CLICKS_07-31-2024"), so a new day starts a new
// count. Also the back-off of interstitial loads after failures.
#include <cstdint>
#include <string>

#include "services/WallClock.h"

namespace engine {
class Preferences;
}

namespace teko {

class AdvertPacing {
 public:
  static constexpr int kDefaultClicksLimit = 30;
  static constexpr int64_t kDefaultIntervalSeconds = 10;
  static constexpr int kMaxBackoffExponent = 6;  // 64 s between load attempts at most

  int interstitialClicksLimit = kDefaultClicksLimit;
  int bannerClicksLimit = kDefaultClicksLimit;
  std::string bannerClickPrefs = "BANNER_CLICKS_";
  std::string interstitialClickPrefs = "INTERSTITIAL_CLICKS_";
  int64_t interstitialIntervalSeconds = kDefaultIntervalSeconds;
  int retryAttempt = 0;

  AdvertPacing(engine::Preferences& prefs, const WallClock& clock);

  // The start of the run counts as a close: the first interstitial waits the full interval.
  void startRun();
  bool checkIfCanShowInterstitial() const;
  bool checkIfCanShowBanner() const;
  int increaseInterstitialClick();
  int increaseBannerClick();
  int interstitialClicksToday() const;
  int bannerClicksToday() const;

  // An interstitial closed: the next waits `interval` seconds from now.
  void interstitialClosed(int64_t intervalSeconds);
  // A load failed: the seconds to wait before the next attempt (2, 4, 8 ... 64, 64 ...).
  double interstitialLoadFailed();
  void interstitialReady() { retryAttempt = 0; }

  WallClock::TimePoint interstitialClosedTime() const { return closedTime_; }

 private:
  int clicksToday(const std::string& prefix) const;
  int increase(const std::string& prefix);

  engine::Preferences& prefs_;
  const WallClock& clock_;
  WallClock::TimePoint closedTime_;
};

}  // namespace teko
