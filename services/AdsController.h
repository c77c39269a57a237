#pragma once
// The game's one contact with the advert network, for the whole run: it applies the remote
// settings and starts the network once, paces interstitials (interval, daily clicks) and the
// banner (daily clicks), retries failed interstitial loads with a back-off, stops game time and
// sound while a rewarded video plays and hands each reported reward to the game (RewardGrants),
// reports every impression's revenue to attribution, and offers the app-open advert at launch
// and on a return after 10 s or more away.
//
// Created by the services' set-up (Services) and driven by its frame hook; the windows reach it
// through adverts() (services/Adverts.h), which it implements.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/AdvertNetwork.h"
#include "services/AdvertPacing.h"
#include "services/Adverts.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteSettingsAnswer.h"
#include "services/RewardGrants.h"
#include "services/RewardedVideoSession.h"
#include "services/WallClock.h"

namespace engine {
class Preferences;
}

namespace teko {

class AdsController final : public Adverts, public AdvertNetworkListener {
 public:
  static constexpr std::string_view kIntervalKey = "show_interstitial_ads_interval";
  static constexpr double kResumeCheckDelay = 1.0;  // real seconds after coming back
  static constexpr double kAwayForAppOpen = 10.0;   // seconds away that earn an app-open advert

  struct Config {
    std::string mediationAppKey;
    std::string appOpenUnitId;
    // False: no interstitials and no banner (a desktop player's choice); videos stay.
    bool interstitialsAndBanners = true;
  };

  AdsController(AdvertNetwork& network, AppOpenAdverts& appOpen, engine::Preferences& prefs,
                const WallClock& clock, Config config, RewardedVideoSession::Host& playState);

  // The game's side: where rewards go, where the splash is, how the app quits, where the
  // "resume_game" interstitial chance is reported.
  RewardGrants* grants = nullptr;
  std::function<SplashScreen*()> splash;
  std::function<void()> quitGame;
  std::function<void(std::string_view scenario)> reportInterstitialChance;

  // The launch (the menu's first start in the run): the splash and the app-open advert.
  // Later calls do nothing.
  void launch();
  // The remote settings answer (every origin starts the network).
  void ApplyRemoteSettings(const RemoteSettingsAnswer& answer);
  void initMediation();
  bool isMediationInitialized() const { return mediationInitialized_; }
  // Called each frame with the game and real seconds that passed.
  void update(double gameSeconds, double realSeconds);
  // The window lost (true) or regained focus.
  void onApplicationPause(bool paused);

  // ---- Adverts -----------------------------------------------------------------------------
  bool isInterstitialReady() const override;
  bool checkIfCanShowInterstitial() const override;
  void showInterstitial(std::string_view placement) override;
  void preloadInterstitial() override;
  void hideBanner() override;
  void showBanner() override;
  void loadBannerBottom() override;
  bool present() const override { return true; }
  bool showingFullScreen() const override { return network_.showingFullScreen(); }
  bool rewardedAvailable() const override;
  bool showRewarded(std::string_view placement) override;

  bool checkIfCanShowBanner() const { return pacing_.checkIfCanShowBanner(); }
  AdvertPacing& pacing() { return pacing_; }
  const AdvertPacing& pacing() const { return pacing_; }
  AppOpenAdManager& appOpen() { return appOpenManager_; }
  const std::string& mediationAppKey() const { return config_.mediationAppKey; }
  // The video being played, if any.
  const RewardedVideoSession* rewardedSession() const { return session_.get(); }
  const std::string& finishedRewardPlacementName() const { return finishedRewardPlacement_; }
  WallClock::TimePoint pauseDateTime() const { return pauseDateTime_; }
  // Seconds until the next interstitial load attempt after failures (none waiting: nullopt).
  std::optional<double> retryIn() const { return retryIn_; }

  // ---- AdvertNetworkListener ---------------------------------------------------------------
  void onInitialized() override;
  void onInterstitialReady() override;
  void onInterstitialLoadFailed(std::string_view reason) override;
  void onInterstitialClicked() override;
  void onInterstitialClosed() override;
  void onRewardedOpened() override;
  void onRewardedRewarded(std::string_view placement) override;
  void onRewardedClosed() override;
  void onRewardedShowFailed(std::string_view reason) override;
  void onBannerLoaded() override;
  void onBannerLoadFailed(std::string_view reason) override;
  void onBannerClicked() override;
  void onImpression(const ImpressionData& impression) override;

 private:
  void requestInterstitial();

  AdvertNetwork& network_;
  const WallClock& clock_;
  Config config_;
  RewardedVideoSession::Host& playState_;
  AdvertPacing pacing_;
  AppOpenAdManager appOpenManager_;
  bool mediationInitialized_ = false;
  bool launched_ = false;
  int64_t remoteInterval_ = AdvertPacing::kDefaultIntervalSeconds;
  std::unique_ptr<RewardedVideoSession> session_;
  std::string finishedRewardPlacement_;
  WallClock::TimePoint pauseDateTime_;
  std::optional<double> retryIn_;   // game seconds
  std::optional<double> resumeIn_;  // real seconds
  double awaySeconds_ = 0;
};

}  // namespace teko
