/*
 * Takes an app-open advert through loading, showing and closing, and lets the splash go on when a
 * load fails or an advert ends. LoadAd() runs one request at a time; the first success goes
 * straight on to showing, while later ones wait for a call to ShowAdIfAvailable(). The service
 * reports back through the onAppOpen methods, where closing and failing both load the next advert.
 */
#include "services/AppOpenAdManager.h"

#include <sstream>

#include "platform/Log.h"
#include "services/Attribution.h"

namespace teko {

AppOpenAdManager::AppOpenAdManager(AppOpenAdverts& service, std::string unitId,
                                   std::function<SplashScreen*()> splash)
    : service_(service), unitId_(std::move(unitId)), splash_(std::move(splash)) {}

void AppOpenAdManager::resumeSplash() {
  if (SplashScreen* s = splash_ ? splash_() : nullptr) s->resumeAfterSplash();
}

void AppOpenAdManager::LoadAd() {
  if (loading_) return;
  loading_ = true;
  service_.loadAppOpen(unitId_, [this](AppOpenAdverts::LoadResult r) {
    loading_ = false;
    if (!r.loaded) {
      resumeSplash();
      engine::log::info("Failed to load the ad. (reason: ", r.reason, ")");
      return;
    }
    engine::log::info("App open ad loaded");
    if (!adOnOpenShowed_) {
      // Set before the call, since ShowAdIfAvailable() may start another load, whose success would
      // otherwise come back here and offer the advert again.
      adOnOpenShowed_ = true;
      ShowAdIfAvailable(false);
    }
  });
}

void AppOpenAdManager::ShowAdIfAvailable(bool forceShow) {
  if (openAdShowed_ && !forceShow) {
    // The launch splash waits for this advert; with none to come it must not stay.
    resumeSplash();
    return;
  }
  if (!IsAdAvailable()) {
    engine::log::info("Ad is not available, loading");
    LoadAd();
    return;
  }
  if (showing_) return;
  service_.showAppOpen(*this);
  engine::log::info("Showing app open ad");
  openAdShowed_ = true;
}

void AppOpenAdManager::onAppOpenOpened() { showing_ = true; }

void AppOpenAdManager::onAppOpenClosed() {
  showing_ = false;
  resumeSplash();
  LoadAd();
}

void AppOpenAdManager::onAppOpenShowFailed(std::string_view reason) {
  engine::log::info("Failed to present the ad (reason: ", reason, ")");
  showing_ = false;
  resumeSplash();
  LoadAd();
}

void AppOpenAdManager::onAppOpenImpression() { engine::log::info("App open ad impression"); }

void AppOpenAdManager::onAppOpenPaid(double value, std::string_view currency) {
  // Passed on as the service reports it, unscaled.
  attribution().trackAdRevenue({"app_open", value, std::string(currency), "", "", ""});
  // Default stream formatting keeps six significant digits: 0.01234567 is sent as "0.0123457".
  std::ostringstream text;
  text << value;
  attribution().trackPurchase(currency, text.str(), "1", kContentLabel);
}

}  // namespace teko
