// The advert controller against a recording network: the rewards of rewarded videos (each once;
// the revive only at the close), the game's time and sound put back whatever way a video ends,
// interstitial loads and their retries, the remote settings, the app-open advert on a return and
// the revenue of impressions.
#include "services/AdsController.h"

#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "tests/services/ServicesTestSupport.h"

namespace teko::servicetest {
namespace {

using namespace std::chrono_literals;

class SplashRecorder : public SplashScreen {
 public:
  int pauses = 0, resumes = 0;
  void pauseBeforeSplash() override { ++pauses; }
  void resumeAfterSplash() override { ++resumes; }
};

struct Ads : ::testing::Test {
  engine::Preferences prefs;
  ManualClock clock;
  FakeNetwork net;
  FakePlayState play;
  FakeGrants grants;
  AdsController::Config config{"5e0c7a2d", "pub-1/2", true};
  std::unique_ptr<AdsController> ads;
  LogCapture log;

  void SetUp() override { make(); }
  void make() {
    ads = std::make_unique<AdsController>(net, net, prefs, clock, config, play);
    ads->grants = &grants;
    ads->ApplyRemoteSettings({});
  }
  void video(std::string_view placement) {
    ASSERT_TRUE(ads->showRewarded(placement));
    net.listener->onRewardedOpened();
  }
};

TEST_F(Ads, EachPlacementIsGrantedOnceWhenTheRewardIsReported) {
  video("RewardedGameOver");
  EXPECT_EQ(play.state.timeScale, 0);
  EXPECT_EQ(play.state.volume, 0);
  net.listener->onRewardedRewarded("RewardedGameOver");
  net.listener->onRewardedRewarded("RewardedGameOver");  // a network that reports twice
  EXPECT_EQ(grants.granted, (std::vector<std::string>{"RewardedGameOver"}));
  net.listener->onRewardedClosed();
  EXPECT_EQ(grants.completes, 1);
  EXPECT_EQ(grants.cancels, 0);
  EXPECT_EQ(ads->finishedRewardPlacementName(), "RewardedGameOver");
}

TEST_F(Ads, TheReviveHappensAtTheCloseOnlyWhenTheRewardCameFirst) {
  video("RewardedRevive");
  net.listener->onRewardedRewarded("RewardedRevive");
  EXPECT_EQ(grants.revives, 0);  // not while the video still covers the game
  net.listener->onRewardedClosed();
  EXPECT_EQ(grants.revives, 1);
  EXPECT_EQ(grants.completes, 0);

  // The reward after the close: no revive, and the close was a cancel.
  video("RewardedRevive");
  net.listener->onRewardedClosed();
  net.listener->onRewardedRewarded("RewardedRevive");
  EXPECT_EQ(grants.revives, 1);
  EXPECT_EQ(grants.cancels, 1);
}

struct EndCase {
  const char* name;
  bool opened;
  bool rewarded;
  bool failed;  // the show failed instead of closing
  int cancels;
};

class VideoEnds : public Ads, public ::testing::WithParamInterface<EndCase> {};

TEST_P(VideoEnds, TimeAndSoundComeBackAsTheyWere) {
  const EndCase c = GetParam();
  play.state = {0.5f, 0.7f};
  ASSERT_TRUE(ads->showRewarded("RewardedGameFinishReward"));
  if (c.opened) net.listener->onRewardedOpened();
  if (c.rewarded) net.listener->onRewardedRewarded("RewardedGameFinishReward");
  if (c.failed)
    net.listener->onRewardedShowFailed("test");
  else
    net.listener->onRewardedClosed();
  EXPECT_EQ(play.state.timeScale, 0.5f);
  EXPECT_EQ(play.state.volume, 0.7f);
  EXPECT_EQ(grants.cancels, c.cancels);
  EXPECT_EQ(ads->rewardedSession(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoEnds,
                         ::testing::Values(EndCase{"ClosedAfterTheReward", true, true, false, 0},
                                           EndCase{"SkippedBeforeTheReward", true, false, false, 1},
                                           EndCase{"FailedAfterOpening", true, false, true, 0},
                                           EndCase{"FailedBeforeOpening", false, false, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Ads, AFailedShowRestoresOnlyWhatItsOwnRequestSaved) {
  // An earlier video saved (1, 0.8) and was put back; then the game paused itself.
  video("RewardedGameOver");
  net.listener->onRewardedClosed();
  play.state = {0, 0.3f};
  ASSERT_TRUE(ads->showRewarded("RewardedGameOver"));
  net.listener->onRewardedShowFailed("no fill");
  EXPECT_EQ(play.state.timeScale, 0);  // not the 1 the earlier video saved
  EXPECT_EQ(play.state.volume, 0.3f);
}

TEST_F(Ads, NoVideoAvailableMeansNoRequest) {
  net.rewarded = false;
  EXPECT_FALSE(ads->showRewarded("RewardedGameOver"));
  EXPECT_TRUE(net.rewardedShown.empty());
  EXPECT_EQ(play.state.timeScale, 1);
}

TEST_F(Ads, InterstitialsNeedReadinessAndPacingAndCloseRequestsTheNext) {
  net.ready = true;
  EXPECT_FALSE(ads->interstitialAllowed());  // the interval from the start of the run
  clock.advance(10s);
  EXPECT_TRUE(ads->interstitialAllowed());
  ads->showInterstitial("PlacementRestartLevel");
  EXPECT_EQ(net.interstitialsShown, (std::vector<std::string>{"PlacementRestartLevel"}));
  net.listener->onInterstitialClicked();
  EXPECT_EQ(ads->pacing().interstitialClicksToday(), 1);
  const int loads = net.interstitialLoads;
  net.listener->onInterstitialClosed();
  EXPECT_EQ(net.interstitialLoads, loads + 1);
  EXPECT_FALSE(ads->checkIfCanShowInterstitial());
}

TEST_F(Ads, AFailedLoadIsRetriedAfterItsBackOffInGameTime) {
  net.listener->onInterstitialLoadFailed("offline");
  ASSERT_TRUE(ads->retryIn().has_value());
  EXPECT_EQ(*ads->retryIn(), 2);
  const int loads = net.interstitialLoads;
  ads->update(0, 5);  // real time alone does not count
  EXPECT_EQ(net.interstitialLoads, loads);
  ads->update(1.99, 0);
  EXPECT_EQ(net.interstitialLoads, loads);
  ads->update(0.02, 0);
  EXPECT_EQ(net.interstitialLoads, loads + 1);
  net.listener->onInterstitialLoadFailed("offline");
  EXPECT_EQ(*ads->retryIn(), 4);
  net.listener->onInterstitialReady();
  EXPECT_EQ(ads->pacing().retryAttempt, 0);
}

TEST_F(Ads, SwitchedOffInterstitialsAndBannerLeaveVideos) {
  config.interstitialsAndBanners = false;
  make();
  net.ready = true;
  clock.advance(60s);
  EXPECT_FALSE(ads->interstitialAllowed());
  ads->showBanner();
  EXPECT_EQ(net.bannerDisplays, 0);
  EXPECT_TRUE(ads->showRewarded("RewardedGameOver"));
}

TEST_F(Ads, TheBannerIsNotDisplayedAfterThirtyClicksToday) {
  ads->showBanner();
  EXPECT_EQ(net.bannerDisplays, 1);
  for (int i = 0; i < 30; ++i) net.listener->onBannerClicked();
  ads->showBanner();
  EXPECT_EQ(net.bannerDisplays, 1);
}

TEST_F(Ads, RemoteSettings) {
  // "DestroyGame" quits before the network starts.
  bool quit = false;
  ads = std::make_unique<AdsController>(net, net, prefs, clock, config, play);
  ads->quitGame = [&] { quit = true; };
  RemoteSettingsAnswer off{RemoteSettingsAnswer::Origin::Remote,
                           {{"DestroyGame", true}, {"DebugSetting", "secret-value"}}};
  ads->ApplyRemoteSettings(off);
  EXPECT_TRUE(quit);
  EXPECT_FALSE(ads->isMediationInitialized());
  EXPECT_FALSE(log.contains("secret-value"));  // a setting's value never reaches the log

  // A remote interval paces from the next close; every origin starts the network once.
  ads = std::make_unique<AdsController>(net, net, prefs, clock, config, play);
  ads->ApplyRemoteSettings(
      {RemoteSettingsAnswer::Origin::Cached, {{"show_interstitial_ads_interval", 30}}});
  EXPECT_TRUE(ads->isMediationInitialized());
  net.listener->onInterstitialClosed();
  EXPECT_EQ(ads->pacing().interstitialIntervalSeconds, 30);
}

TEST_F(Ads, TheAppOpenAdvertComesAtLaunchAndOnAReturnAfterTenSecondsAway) {
  SplashRecorder splash;
  ads->splash = [&]() -> SplashScreen* { return &splash; };
  ads->launch();
  EXPECT_EQ(splash.pauses, 1);
  net.finishAppOpenLoad(true);
  EXPECT_EQ(net.appOpenShows, 1);  // the launch advert
  ads->appOpen().onAppOpenClosed();
  EXPECT_EQ(splash.resumes, 1);
  ads->launch();  // a second menu start is no launch
  EXPECT_EQ(splash.pauses, 1);
  net.finishAppOpenLoad(true);  // the close loaded the next one

  ads->onApplicationPause(true);
  clock.advance(9s);
  ads->onApplicationPause(false);
  clock.advance(1s);
  ads->update(0, 1);
  EXPECT_EQ(net.appOpenShows, 1);  // 9 s away (the check's own second does not count)

  ads->onApplicationPause(true);
  clock.advance(11s);
  ads->onApplicationPause(false);
  ads->update(0, 0.5);
  EXPECT_EQ(net.appOpenShows, 1);  // a second of real time first
  clock.advance(0.5s);
  ads->update(0, 0.5);
  EXPECT_EQ(net.appOpenShows, 2);  // shown although one was shown earlier in the run
  EXPECT_EQ(net.paused, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Ads, WithoutAMenuTheAppOpenAdvertSkipsTheSplash) {
  ads->splash = [] { return nullptr; };
  ads->launch();
  net.finishAppOpenLoad(false);  // the failure path asks for the splash to end
  EXPECT_TRUE(log.contains("Failed to load the ad. (reason: no fill)"));
}

TEST_F(Ads, ReturningFromAnAdvertIsNotAReturnToTheApp) {
  ads->onApplicationPause(true);
  clock.advance(30s);
  video("RewardedGameOver");
  net.listener->onRewardedClosed();  // the close sets the pause time
  ads->onApplicationPause(false);
  clock.advance(1s);
  ads->update(0, 1);
  EXPECT_EQ(net.appOpenShows, 0);
}

TEST_F(Ads, EveryImpressionReportsItsRevenueToAttribution) {
  RecordedAttribution attribution;
  net.listener->onImpression({"house", "rewarded", "RewardedRevive", 0.25});
  net.listener->onImpression({"house", "banner", "DefaultBanner", std::nullopt});
  ASSERT_EQ(attribution.revenues.size(), 2u);
  EXPECT_EQ(attribution.revenues[0].revenue, 0.25);
  EXPECT_EQ(attribution.revenues[0].currency, "USD");
  EXPECT_EQ(attribution.revenues[0].placement, "RewardedRevive");
  EXPECT_EQ(attribution.revenues[1].revenue, 0);
  EXPECT_EQ(attribution.purchases[0], "USD 0.25 1 house - rewarded");
}

}  // namespace
}  // namespace teko::servicetest
