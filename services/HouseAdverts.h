#pragma once
// The built-in advert service of the desktop game: it shows the game's own adverts (promos of its
// worlds and heroes) as full-screen interstitials, rewarded "videos" with a visible count-down
// (skipping before the end cancels the video), app-open adverts and a bottom banner, and reports
// the events a real network does (ready, load failure, opened, reward, closed, clicked, impression
// with a revenue of 0), so every pacing and reward path of the game runs on a desktop.
//
// Loads take a moment of real time; everything is driven by update() on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/AdvertNetwork.h"
#include "services/HouseAdvertView.h"

namespace engine {
class Engine;
}

namespace teko {

class HouseAdverts final : public AdvertNetwork, public AppOpenAdverts {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kRewardedSeconds = 5.0;  // the "video" length
  static constexpr double kInterstitialCloseAfter = 2.0;
  static constexpr double kAppOpenCloseAfter = 2.0;
  static constexpr std::string_view kNetworkName = "house";

  explicit HouseAdverts(engine::Engine& engine) : engine_(engine) {}
  ~HouseAdverts() override;

  // ---- AdvertNetwork -------------------------------------------------------------------------
  void initialize(std::string_view appKey, AdvertNetworkListener& listener) override;
  void loadInterstitial() override;
  bool interstitialReady() const override { return interstitialReady_; }
  void showInterstitial(std::string_view placement) override;
  bool rewardedAvailable() const override { return listener_ != nullptr && !showing_; }
  void showRewarded(std::string_view placement) override;
  void loadBanner(std::string_view placement) override;
  void displayBanner() override;
  void hideBanner() override;
  void setPaused(bool paused) override { paused_ = paused; }
  bool showingFullScreen() const override { return showing_.has_value(); }

  // ---- AppOpenAdverts ------------------------------------------------------------------------
  void loadAppOpen(std::string_view unitId, std::function<void(LoadResult)> done) override;
  bool appOpenLoaded() const override { return appOpenLoaded_; }
  void showAppOpen(AppOpenAdvertListener& listener) override;

  // Real seconds that passed (count-downs, loads, the promo's animation).
  void update(double realSeconds);

  // What is on screen now, for the runner's trace and tests.
  enum class Showing { None, Interstitial, Rewarded, AppOpen };
  Showing showing() const { return showing_ ? showing_->kind : Showing::None; }
  bool bannerVisible() const { return bannerShown_; }
  // The close / skip button and the promo (a press on it is a click), while one is shown.
  void pressClose();
  void pressPromo();
  void pressBanner();

 private:
  struct Show {
    Showing kind;
    std::string placement;
    double elapsed = 0;
    bool rewarded = false;
    AppOpenAdvertListener* appOpenListener = nullptr;
    HouseAdvertView view;
  };
  struct Pending {
    double left;
    std::function<void()> done;
  };
  void open(Showing kind, std::string placement, AppOpenAdvertListener* appOpen);
  void close();
  void refreshView();
  double closeAfter() const;

  engine::Engine& engine_;
  AdvertNetworkListener* listener_ = nullptr;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool appOpenLoaded_ = false;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  bool paused_ = false;
  std::string bannerPlacement_;
  std::optional<Show> showing_;
  std::vector<Pending> pending_;
  HouseAdvertView banner_;
  int promoIndex_ = 0;  // turns through the promos; not the game's random source
};

}  // namespace teko
