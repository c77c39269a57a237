/*
 * Decides when adverts may show, from the time since the last interstitial closed and the day's
 * click counts. Clicks are kept in the preferences under a prefix plus the local date, so a new
 * date starts at 0 with no reset.
 */
#include "services/AdvertPacing.h"

#include <algorithm>
#include <cmath>

#include "platform/Preferences.h"

namespace teko {

// Counting starts at construction, so the first interstitial waits out the interval too.
AdvertPacing::AdvertPacing(engine::Preferences& prefs, const WallClock& clock)
    : prefs_(prefs), clock_(clock), closedTime_(clock.now()) {}

void AdvertPacing::startRun() { closedTime_ = clock_.now(); }

bool AdvertPacing::checkIfCanShowInterstitial() const {
  const double since = secondsBetween(closedTime_, clock_.now());
  // With an interval of 60, 60 s passes and 59 s does not.
  return since >= static_cast<double>(interstitialIntervalSeconds) &&
         interstitialClicksToday() < interstitialClicksLimit;
}

bool AdvertPacing::checkIfCanShowBanner() const { return bannerClicksToday() < bannerClicksLimit; }

int AdvertPacing::clicksToday(const std::string& prefix) const {
  return prefs_.getInt(prefix + clock_.localDate(), 0);
}

int AdvertPacing::increase(const std::string& prefix) {
  const std::string key = prefix + clock_.localDate();
  const int n = prefs_.getInt(key, 0) + 1;
  prefs_.setInt(key, n);
  prefs_.flush();
  return n;
}

int AdvertPacing::interstitialClicksToday() const { return clicksToday(interstitialClickPrefs); }
int AdvertPacing::bannerClicksToday() const { return clicksToday(bannerClickPrefs); }
int AdvertPacing::increaseInterstitialClick() { return increase(interstitialClickPrefs); }
int AdvertPacing::increaseBannerClick() { return increase(bannerClickPrefs); }

void AdvertPacing::interstitialClosed(int64_t intervalSeconds) {
  interstitialIntervalSeconds = intervalSeconds;
  closedTime_ = clock_.now();
}

double AdvertPacing::interstitialLoadFailed() {
  ++retryAttempt;
  // Two to the power of the attempt: attempts 1, 2 and 3 give 2, 4 and 8 s, until
  // kMaxBackoffExponent caps the exponent.
  return std::ldexp(1.0, std::min(kMaxBackoffExponent, retryAttempt));
}

}  // namespace teko
