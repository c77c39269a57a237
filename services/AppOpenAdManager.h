#pragma once
// The app-open advert: offered once at launch as soon as one has loaded, and again whenever the
// player comes back after 10 s or more away (AdsController decides that). The menu's splash
// stands while it loads and shows; a missing menu is skipped.
#include <functional>
#include <string>

#include "services/AdvertNetwork.h"
#include "services/RewardGrants.h"

namespace teko {

class AppOpenAdManager final : public AppOpenAdvertListener {
 public:
  // Content label of the app-open revenue records.
  static constexpr std::string_view kContentLabel = "app_open_ad";

  AppOpenAdManager(AppOpenAdverts& service, std::string unitId,
                   std::function<SplashScreen*()> splash);

  bool IsAdAvailable() const { return service_.appOpenLoaded(); }
  bool isShowingAd() const { return showing_; }
  bool adOnOpenShowed() const { return adOnOpenShowed_; }
  bool openAdShowed() const { return openAdShowed_; }  // one was shown in this run

  void LoadAd();
  void ShowAdIfAvailable(bool forceShow);

  void onAppOpenOpened() override;
  void onAppOpenClosed() override;
  void onAppOpenShowFailed(std::string_view reason) override;
  void onAppOpenImpression() override;
  void onAppOpenPaid(double value, std::string_view currency) override;

 private:
  void resumeSplash();

  AppOpenAdverts& service_;
  std::string unitId_;
  std::function<SplashScreen*()> splash_;
  bool showing_ = false;
  bool adOnOpenShowed_ = false;
  bool openAdShowed_ = false;
  bool loading_ = false;
};

}  // namespace teko
