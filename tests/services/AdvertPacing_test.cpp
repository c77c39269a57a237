// Interstitial and banner pacing: the interval since the last close, the daily click limits that
// start again on a new local date, and the back-off of failed loads.
#include "services/AdvertPacing.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/Preferences.h"

namespace teko::servicetest {
namespace {

using namespace std::chrono_literals;

// Drives the pacing rules with a clock moved by hand, so intervals and dates change just when a
// test says so. Times are built from local calendar fields, with tm_isdst at -1 so that mktime
// works out daylight saving itself, because clicks are stored under a key holding the local date.
// Closes set the next waiting interval, clicks raise the stored counts, and failed loads raise a
// retry counter that a ready advert resets.
WallClock::TimePoint localTime(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct Pacing : ::testing::Test {
  engine::Preferences prefs;
  ManualClock clock{localTime(2024, 7, 31, 12, 0, 0)};
  // Built from the two members above, so it has to stay declared after them.
  AdvertPacing pacing{prefs, clock};
};

TEST_F(Pacing, TheFirstInterstitialWaitsTheIntervalAndASecondOneFiveSecondsLaterIsSkipped) {
  EXPECT_FALSE(pacing.checkIfCanShowInterstitial());
  clock.advance(9.9s);
  EXPECT_FALSE(pacing.checkIfCanShowInterstitial());
  clock.advance(0.1s);
  // The bound is inclusive: 9.9 s is refused, exactly 10 s is enough.
  EXPECT_TRUE(pacing.checkIfCanShowInterstitial());
  pacing.interstitialClosed(10);
  clock.advance(5s);
  EXPECT_FALSE(pacing.checkIfCanShowInterstitial());
  clock.advance(5s);
  EXPECT_TRUE(pacing.checkIfCanShowInterstitial());
}

TEST_F(Pacing, ARemoteIntervalAppliesFromTheNextClose) {
  clock.advance(10s);
  pacing.interstitialClosed(60);
  clock.advance(59s);
  EXPECT_FALSE(pacing.checkIfCanShowInterstitial());
  clock.advance(1s);
  EXPECT_TRUE(pacing.checkIfCanShowInterstitial());
}

TEST_F(Pacing, ClicksAreCountedPerLocalDateAndTheLimitEndsAtMidnight) {
  clock.set(localTime(2024, 7, 31, 23, 59, 0));
  // Starts the run again at the new time; the 30 s that follow clear the first wait, leaving the
  // click count as the one reason for a refusal.
  pacing.startRun();
  clock.advance(30s);
  for (int i = 1; i <= 30; ++i) {
    // Checked before the click is counted: the 30th pass still sees 29 clicks and is allowed, and
    // the refusal comes at 30.
    EXPECT_TRUE(pacing.checkIfCanShowInterstitial()) << "click " << i;
    EXPECT_TRUE(pacing.checkIfCanShowBanner()) << "click " << i;
    EXPECT_EQ(pacing.increaseInterstitialClick(), i);
    EXPECT_EQ(pacing.increaseBannerClick(), i);
  }
  EXPECT_FALSE(pacing.checkIfCanShowInterstitial());
  EXPECT_FALSE(pacing.checkIfCanShowBanner());
  EXPECT_EQ(prefs.getInt("INTERSTITIAL_CLICKS_07-31-2024"), 30);
  EXPECT_EQ(prefs.getInt("BANNER_CLICKS_07-31-2024"), 30);

  clock.advance(31s);  // 00:00:01 on the 1st of August
  EXPECT_TRUE(pacing.checkIfCanShowInterstitial());
  EXPECT_TRUE(pacing.checkIfCanShowBanner());
  EXPECT_EQ(pacing.increaseBannerClick(), 1);
  EXPECT_EQ(prefs.getInt("BANNER_CLICKS_08-01-2024"), 1);
  EXPECT_EQ(prefs.getInt("BANNER_CLICKS_07-31-2024"), 30);  // old counts stay
}

TEST_F(Pacing, LoadFailuresBackOffByPowersOfTwoUpToSixtyFourSecondsAndReadyResets) {
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (double e : expected) EXPECT_EQ(pacing.interstitialLoadFailed(), e);
  pacing.interstitialReady();
  EXPECT_EQ(pacing.retryAttempt, 0);
  EXPECT_EQ(pacing.interstitialLoadFailed(), 2);
}

}  // namespace
}  // namespace teko::servicetest
