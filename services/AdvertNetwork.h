#pragma once
// An advert network as the game's advert controller sees it: interstitials, rewarded videos and a
// banner by placement name, with the events a mediation service reports (ready, load failed,
// opened, reward, closed, clicked, impression), and app-open adverts of a second service. The
// built-in desktop network (HouseAdverts) implements both.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace teko {

struct ImpressionData {
  std::string adNetwork;
  std::string adUnit;
  std::string placement;
  std::optional<double> revenue;  // in currency units; absent when the network gives none
};

// Everything arrives on the main thread.
class AdvertNetworkListener {
 public:
  virtual ~AdvertNetworkListener() = default;
  virtual void onInitialized() {}
  virtual void onInterstitialReady() {}
  virtual void onInterstitialLoadFailed(std::string_view /*reason*/) {}
  virtual void onInterstitialOpened() {}
  virtual void onInterstitialClicked() {}
  virtual void onInterstitialClosed() {}
  virtual void onRewardedOpened() {}
  virtual void onRewardedRewarded(std::string_view /*placement*/) {}
  virtual void onRewardedClosed() {}
  virtual void onRewardedShowFailed(std::string_view /*reason*/) {}
  virtual void onBannerLoaded() {}
  virtual void onBannerLoadFailed(std::string_view /*reason*/) {}
  virtual void onBannerClicked() {}
  virtual void onImpression(const ImpressionData& /*impression*/) {}
};

class AdvertNetwork {
 public:
  virtual ~AdvertNetwork() = default;
  // The app key of the account (a setting); the listener must outlive the network's use.
  virtual void initialize(std::string_view appKey, AdvertNetworkListener& listener) = 0;
  virtual void loadInterstitial() = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial(std::string_view placement) = 0;
  virtual bool rewardedAvailable() const = 0;
  virtual void showRewarded(std::string_view placement) = 0;
  virtual void loadBanner(std::string_view placement) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  // A full-screen advert of this service is on screen.
  virtual bool showingFullScreen() const = 0;
  // The app went to the background (true) or came back.
  virtual void setPaused(bool /*paused*/) {}
};

// What an app-open advert reports while it is shown.
class AppOpenAdvertListener {
 public:
  virtual ~AppOpenAdvertListener() = default;
  virtual void onAppOpenOpened() {}
  virtual void onAppOpenClosed() {}
  virtual void onAppOpenShowFailed(std::string_view /*reason*/) {}
  virtual void onAppOpenImpression() {}
  // The value exactly as the service reports it, and its currency.
  virtual void onAppOpenPaid(double /*value*/, std::string_view /*currency*/) {}
};

class AppOpenAdverts {
 public:
  virtual ~AppOpenAdverts() = default;
  struct LoadResult {
    bool loaded = false;
    std::string reason;  // why not, when not loaded
  };
  // Loads one advert for the unit; `done` is called once on the main thread.
  virtual void loadAppOpen(std::string_view unitId, std::function<void(LoadResult)> done) = 0;
  virtual bool appOpenLoaded() const = 0;
  virtual void showAppOpen(AppOpenAdvertListener& listener) = 0;
};

}  // namespace teko
