#pragma once
// The advert service as the level flow sees it: whether an interstitial may be shown now, showing
// one at a named placement, preloading, and the banner. The installed service decides readiness
// and pacing; the default has no adverts at all, so every window opens at once.
#include <string_view>

namespace teko {

class Adverts {
 public:
  virtual ~Adverts() = default;
  // The mediation service has an interstitial loaded.
  virtual bool isInterstitialReady() const { return false; }
  // Pacing (interval, daily clicks) allows one now.
  virtual bool checkIfCanShowInterstitial() const { return false; }
  virtual void showInterstitial(std::string_view /*placement*/) {}
  // Loads an interstitial when none is ready.
  virtual void preloadInterstitial() {}
  virtual void hideBanner() {}
  virtual void showBanner() {}
  virtual void loadBannerBottom() {}
  // A rewarded video can be played now.
  virtual bool rewardedAvailable() const { return false; }
  // Plays one at the placement; false (nothing happens) when none is available. The reward and
  // the close come back later through the advert controller.
  virtual bool showRewarded(std::string_view /*placement*/) { return false; }
  // A full-screen advert (interstitial, video, app-open) covers the game now.
  virtual bool showingFullScreen() const { return false; }
  // False for the default: the banner calls are skipped, as without an advert controller.
  virtual bool present() const { return false; }

  // Both conditions of the interstitial offer at a window change.
  bool interstitialAllowed() const { return isInterstitialReady() && checkIfCanShowInterstitial(); }
};

// The installed service; never null (the one without adverts when nothing is installed).
Adverts& adverts();
// Installs a service (non-owning: it must outlive its use); nullptr brings back the default.
// Returns the one installed before.
Adverts* setAdverts(Adverts* service);

}  // namespace teko
