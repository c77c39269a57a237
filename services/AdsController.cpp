/*
 * Sits between the game and the advert network: game calls go out through guards on set-up state,
 * and the network's events come back through the listener methods. Remote settings lead to
 * initMediation, which opens the way for loading and showing. Two countdowns run in update: the
 * retry after a failed interstitial load and the app-open check after a return. A rewarded video
 * lives in session_ from showRewarded until its close or failure, and the reward in between
 * decides what the close tells the game.
 */
#include "services/AdsController.h"

#include <sstream>

#include "platform/Log.h"
#include "services/AnalyticsEvents.h"
#include "services/Attribution.h"

namespace teko {
namespace {
constexpr std::string_view kBannerPlacement = "DefaultBanner";
// ImpressionData carries no currency, so revenue is reported under this one.
constexpr std::string_view kCurrency = "USD";
constexpr std::string_view kMediationSource = "mediation";
}  // namespace

// The app-open manager reads the unit id from config_, not from the moved-from parameter, so
// config_ must stay declared before it. The lambda looks up splash at call time, which lets the
// game set it after construction.
AdsController::AdsController(AdvertNetwork& network, AppOpenAdverts& appOpen,
                             engine::Preferences& prefs, const WallClock& clock, Config config,
                             RewardedVideoSession::Host& playState)
    : network_(network),
      clock_(clock),
      config_(std::move(config)),
      playState_(playState),
      pacing_(prefs, clock),
      appOpenManager_(appOpen, config_.appOpenUnitId,
                      [this] { return splash ? splash() : nullptr; }),
      pauseDateTime_(clock.now()) {}

void AdsController::launch() {
  if (launched_) return;
  launched_ = true;
  // The splash stands while the launch advert loads; the menu may not be there (a level started
  // from the command line), and then there is nothing to pause.
  if (SplashScreen* s = splash ? splash() : nullptr) s->pauseBeforeSplash();
  appOpenManager_.LoadAd();
}

void AdsController::ApplyRemoteSettings(const RemoteSettingsAnswer& answer) {
  // Only a Remote answer can switch the game off, and it then returns before the network is
  // started.
  if (answer.origin == RemoteSettingsAnswer::Origin::Remote) {
    const bool destroyGame = answer.getBool("DestroyGame", false);
    const std::string debug = answer.getString("DebugSetting", "");
    // The value is a setting: only that one arrived is written down.
    if (!debug.empty()) engine::log::info("Debug settings: received (", debug.size(), " chars)");
    if (destroyGame) {
      engine::log::info("remote settings: the game is switched off");
      if (quitGame) quitGame();
      return;
    }
  }
  // A missing or negative interval keeps the earlier value; 0 is accepted. Pacing receives it when
  // an interstitial closes.
  if (auto interval = answer.getInt(kIntervalKey); interval && *interval >= 0)
    remoteInterval_ = *interval;
  initMediation();
}

void AdsController::initMediation() {
  if (mediationInitialized_) return;
  // Set before initialize, so that a network answering at once with onInitialized already passes
  // the check in preloadInterstitial.
  mediationInitialized_ = true;
  if (config_.mediationAppKey.empty())
    engine::log::info("adverts: no mediation app key set; the built-in service plays anyway");
  network_.initialize(config_.mediationAppKey, *this);
}

void AdsController::update(double gameSeconds, double realSeconds) {
  if (retryIn_) {
    *retryIn_ -= gameSeconds;
    if (*retryIn_ <= 0) {
      // Cleared before the request: a load that fails at once sets a new wait, which a later reset
      // would wipe.
      retryIn_.reset();
      requestInterstitial();
    }
  }
  // Counted in real seconds, so stopped game time does not hold the check back.
  if (resumeIn_) {
    *resumeIn_ -= realSeconds;
    if (*resumeIn_ <= 0) {
      resumeIn_.reset();
      // The limit itself counts: 10.0 s away passes, 9.9 s does not.
      if (awaySeconds_ >= kAwayForAppOpen) {
        if (reportInterstitialChance) reportInterstitialChance("resume_game");
        appOpenManager_.ShowAdIfAvailable(true);
      }
    }
  }
}

void AdsController::onApplicationPause(bool paused) {
  network_.setPaused(paused);
  if (paused) {
    pauseDateTime_ = clock_.now();
    // Leaving again within the second drops the pending check; the next return starts its own.
    resumeIn_.reset();
  } else {
    // Measured at the return: the second of waiting that follows is no time away.
    awaySeconds_ = secondsBetween(pauseDateTime_, clock_.now());
    resumeIn_ = kResumeCheckDelay;
  }
}

// ---- Interstitials and banner ----------------------------------------------------------------

bool AdsController::isInterstitialReady() const {
  // Says only that an advert is loaded. Interval and click limits are answered by
  // checkIfCanShowInterstitial, so a caller who wants both must ask both.
  return config_.interstitialsAndBanners && mediationInitialized_ && network_.interstitialReady();
}

bool AdsController::checkIfCanShowInterstitial() const {
  return config_.interstitialsAndBanners && pacing_.checkIfCanShowInterstitial();
}

void AdsController::showInterstitial(std::string_view placement) {
  if (!isInterstitialReady()) return;
  network_.showInterstitial(placement);
}

void AdsController::preloadInterstitial() {
  if (!config_.interstitialsAndBanners || !mediationInitialized_) return;
  // A waiting retry will load by itself; loading here would cut its back-off short.
  if (network_.interstitialReady() || retryIn_) return;
  network_.loadInterstitial();
}

void AdsController::requestInterstitial() {
  analyticsEvents().logEvent("Monetization_Request_Interstital");
  network_.loadInterstitial();
}

void AdsController::hideBanner() {
  // Hiding ignores the config switch and the click limit, which only hold back showing.
  if (mediationInitialized_) network_.hideBanner();
}

void AdsController::showBanner() {
  if (!config_.interstitialsAndBanners || !mediationInitialized_) return;
  if (pacing_.checkIfCanShowBanner()) network_.displayBanner();
}

void AdsController::loadBannerBottom() {
  if (!config_.interstitialsAndBanners || !mediationInitialized_) return;
  engine::log::info("Loading banner");
  network_.loadBanner(kBannerPlacement);
}

void AdsController::onInitialized() {
  engine::log::info("advert service initialised");
  // The hero's start asks before the network is up: the first one is loaded now.
  preloadInterstitial();
}

void AdsController::onInterstitialReady() { pacing_.interstitialReady(); }

void AdsController::onInterstitialLoadFailed(std::string_view reason) {
  const double wait = pacing_.interstitialLoadFailed();
  engine::log::info("Interstitial AD failed to load (", reason, "); retry in ", wait, " s");
  retryIn_ = wait;
  analyticsEvents().logEvent("Monetization_Request_Interstital_Fail");
}

void AdsController::onInterstitialClicked() { pacing_.increaseInterstitialClick(); }

void AdsController::onInterstitialClosed() {
  // Moves the start of the absence to the close: if focus returns after this, a 30 s advert does
  // not count as 30 s away.
  pauseDateTime_ = clock_.now();
  engine::log::info("Interstitial AD closed");
  requestInterstitial();
  pacing_.interstitialClosed(remoteInterval_);
}

void AdsController::onBannerLoaded() { engine::log::info("Banner loaded"); }
void AdsController::onBannerLoadFailed(std::string_view reason) {
  engine::log::info("Banner failed to load (", reason, ")");
}
void AdsController::onBannerClicked() { pacing_.increaseBannerClick(); }

// ---- Rewarded videos ---------------------------------------------------------------------------

bool AdsController::rewardedAvailable() const {
  // The interstitialsAndBanners switch is not consulted, so videos stay available without it.
  return mediationInitialized_ && network_.rewardedAvailable();
}

bool AdsController::showRewarded(std::string_view placement) {
  if (!rewardedAvailable() || session_) return false;
  // Created before the network is asked to show, so events arriving during that call find their
  // session. One video at a time: a second request gets false.
  session_ = std::make_unique<RewardedVideoSession>(std::string(placement), playState_);
  network_.showRewarded(placement);
  return true;
}

void AdsController::onRewardedOpened() {
  if (session_) session_->opened();
}

void AdsController::onRewardedRewarded(std::string_view placement) {
  finishedRewardPlacement_ = std::string(placement);
  if (!session_) {
    // A reward after the close (the network may report late): the placement's own grant still
    // pays; what waits for a close has no close left.
    if (grants) grants->grant(placement);
    return;
  }
  if (!session_->rewarded(placement)) return;
  // What must wait for the close is kept in the session, where onRewardedClosed reads it.
  if (grants) session_->atClose = grants->grant(placement);
}

void AdsController::onRewardedClosed() {
  pauseDateTime_ = clock_.now();
  engine::log::info("Rewarded video closed");
  if (!session_) return;
  // Taken out of session_ first, so the game's callbacks below can already start another video.
  std::unique_ptr<RewardedVideoSession> s = std::move(session_);
  // Play state comes back before the game hears the outcome, and also when no grants are set.
  s->restore();
  if (!grants) return;
  // A revive takes precedence over the plain completion; a close without a reward counts as
  // cancelled.
  if (s->atClose == RewardGrants::AtClose::Revive)
    grants->revive();
  else if (s->userRewarded())
    grants->rewardComplete();
  else
    grants->videoCancelled();
}

void AdsController::onRewardedShowFailed(std::string_view reason) {
  engine::log::info("Rewarded video failed to show (", reason, ")");
  if (!session_) return;
  // Emptying session_ lets the next showRewarded through.
  std::unique_ptr<RewardedVideoSession> s = std::move(session_);
  s->restore();
}

void AdsController::onImpression(const ImpressionData& impression) {
  // An impression without revenue is still reported, as 0.
  const double revenue = impression.revenue.value_or(0.0);
  attribution().trackAdRevenue({std::string(kMediationSource), revenue, std::string(kCurrency),
                                impression.adNetwork, impression.adUnit, impression.placement});
  std::ostringstream text;
  text << revenue;
  attribution().trackPurchase(kCurrency, text.str(), "1",
                              impression.adNetwork + " - " + impression.adUnit);
}

}  // namespace teko
