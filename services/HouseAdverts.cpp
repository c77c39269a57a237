/*
 * Runs at most one full-screen advert, plus a separate banner, on the clock that update()
 * advances. A load call queues a timed entry in pending_; when its time is up, update() runs it,
 * which sets a flag and reports the load. Showing an interstitial or app-open advert spends its
 * flag; a rewarded one needs no load. All three go through open(), which fills showing_, and
 * update() ages that until a button press leads to close(). Apart from the app-open advert,
 * loading and showing need listener_, so initialize() has to come first.
 */
#include "services/HouseAdverts.h"

#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace teko {
namespace {

struct Promo {
  std::string_view title;
  std::string_view subtitle;
};
// Full-screen adverts and the banner take turns through this one list; the banner uses the title
// alone. The list must not be empty, as its size is the divisor that picks an entry.
constexpr std::array<Promo, 6> kPromos{{
    {"The Castle Worlds", "Lava, chains and a dragon at the end of it all"},
    {"Meet Zerer", "Faster feet for 1000 coins in the store"},
    {"Under the Sea", "Swim past the fish and find the hidden pipes"},
    {"Meet Davi", "A hero for the brave, in the store"},
    {"The Dungeon", "Saws, spikes and stones that roll"},
    {"Meet Vaz", "The rarest hero of them all"},
}};

}  // namespace

HouseAdverts::~HouseAdverts() = default;  // the views die with the engine's persistent scene

void HouseAdverts::initialize(std::string_view, AdvertNetworkListener& listener) {
  listener_ = &listener;
  // Zero seconds still means the next update(), so the listener is not called from inside
  // initialize().
  pending_.push_back({0, [this] { listener_->onInitialized(); }});
}

void HouseAdverts::loadInterstitial() {
  // One load at a time, and none while a loaded advert is unspent, so each accepted load gives one
  // ready report.
  if (!listener_ || interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  pending_.push_back({kLoadSeconds, [this] {
                        interstitialLoading_ = false;
                        interstitialReady_ = true;
                        engine::log::info("Interstitial AD loaded");
                        listener_->onInterstitialReady();
                      }});
}

void HouseAdverts::showInterstitial(std::string_view placement) {
  if (!interstitialReady_ || showing_) return;
  // Spent before open() sends its events, so a listener that asks for the next load from one of
  // them is not turned away by the guard in loadInterstitial().
  interstitialReady_ = false;
  open(Showing::Interstitial, std::string(placement), nullptr);
}

void HouseAdverts::showRewarded(std::string_view placement) {
  if (!listener_) return;
  if (showing_) {
    listener_->onRewardedShowFailed("another advert is showing");
    return;
  }
  open(Showing::Rewarded, std::string(placement), nullptr);
}

void HouseAdverts::loadBanner(std::string_view placement) {
  if (!listener_) return;
  bannerPlacement_ = std::string(placement);
  pending_.push_back({kLoadSeconds, [this] {
                        bannerLoaded_ = true;
                        listener_->onBannerLoaded();
                        // displayBanner() may have come before the load was done; it left
                        // bannerShown_ set, and the strip is built now. A repeated load with the
                        // strip already up leaves it as it is.
                        if (bannerShown_ && !banner_.exists()) displayBanner();
                      }});
}

void HouseAdverts::displayBanner() {
  bannerShown_ = true;
  if (!bannerLoaded_ || banner_.exists() || !listener_) return;
  const Promo& p = kPromos[static_cast<size_t>(promoIndex_++) % kPromos.size()];
  banner_ = HouseAdvertView::banner(engine_, p.title, [this] { pressBanner(); });
  listener_->onImpression({std::string(kNetworkName), "banner", bannerPlacement_, 0.0});
}

void HouseAdverts::hideBanner() {
  // bannerLoaded_ stays set, so asking for the banner again needs no new load.
  bannerShown_ = false;
  banner_.destroy();
}

void HouseAdverts::loadAppOpen(std::string_view, std::function<void(LoadResult)> done) {
  pending_.push_back({kLoadSeconds, [this, done = std::move(done)] {
                        appOpenLoaded_ = true;
                        done({true, {}});
                      }});
}

void HouseAdverts::showAppOpen(AppOpenAdvertListener& listener) {
  if (!appOpenLoaded_) return;
  // A refusal comes before the flag is spent, so the loaded advert can still be shown later.
  if (showing_) {
    listener.onAppOpenShowFailed("another advert is showing");
    return;
  }
  appOpenLoaded_ = false;
  open(Showing::AppOpen, "app_open", &listener);
}

void HouseAdverts::open(Showing kind, std::string placement, AppOpenAdvertListener* appOpen) {
  // The counter does not wrap; the remainder does. Turn 7 gives 7 % 6 = 1, the second promo, while
  // the view is handed the plain 7.
  const int index = promoIndex_++;
  const Promo& p = kPromos[static_cast<size_t>(index) % kPromos.size()];
  // Filled before the view is made, which is stored in it, and before any event goes out, so a
  // listener that asks showingFullScreen() hears true.
  showing_ = Show{kind, std::move(placement), 0, false, appOpen, {}};
  showing_->view = HouseAdvertView::fullScreen(
      engine_, p.title, p.subtitle, index, [this] { pressClose(); }, [this] { pressPromo(); });
  // Only hidden: bannerShown_ stays true, which tells close() to bring the strip back.
  if (bannerShown_) banner_.setVisible(false);
  refreshView();
  const std::string& where = showing_->placement;
  switch (kind) {
    case Showing::Interstitial:
      listener_->onInterstitialOpened();
      listener_->onImpression({std::string(kNetworkName), "interstitial", where, 0.0});
      break;
    case Showing::Rewarded:
      listener_->onRewardedOpened();
      listener_->onImpression({std::string(kNetworkName), "rewarded", where, 0.0});
      break;
    case Showing::AppOpen:
      appOpen->onAppOpenOpened();
      appOpen->onAppOpenImpression();
      appOpen->onAppOpenPaid(0.0, "USD");
      break;
    case Showing::None:
      break;
  }
}

// Needs showing_ to be set. The press check and the "..." / "Close" label share this limit, so
// they change together.
double HouseAdverts::closeAfter() const {
  switch (showing_->kind) {
    case Showing::Rewarded:
      return 0;  // skip at any time; before the end it cancels
    case Showing::Interstitial:
      return kInterstitialCloseAfter;
    default:
      return kAppOpenCloseAfter;
  }
}

void HouseAdverts::refreshView() {
  if (!showing_) return;
  Show& s = *showing_;
  s.view.animate(s.elapsed);
  if (s.kind == Showing::Rewarded) {
    const double left = std::max(0.0, kRewardedSeconds - s.elapsed);
    // Rounded up, so the text never reads 0: after 3.2 of 5 seconds, 1.8 are left and it says 2.
    s.view.setCountdown(left > 0 ? "Reward in " + std::to_string(int(std::ceil(left))) : "");
    s.view.setButtonLabel(s.rewarded ? "Close" : "Skip");
  } else {
    const double left = std::max(0.0, closeAfter() - s.elapsed);
    s.view.setCountdown(left > 0 ? std::to_string(int(std::ceil(left))) : "");
    s.view.setButtonLabel(left > 0 ? "..." : "Close");
  }
}

void HouseAdverts::update(double realSeconds) {
  // Callbacks may add entries: walk a copy of what is due.
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Loads count on while paused_ is set; only the advert's own clock stands still.
    it->left -= realSeconds;
    if (it->left <= 0) {
      due.push_back(std::move(it->done));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) d();
  if (!showing_) return;
  // While the app is in the background the "video" stands, as a real one does.
  if (!paused_) showing_->elapsed += realSeconds;
  if (showing_->kind == Showing::Rewarded && !showing_->rewarded &&
      showing_->elapsed >= kRewardedSeconds) {
    // Set before the listener is told, so one show pays out once however long it stays open.
    showing_->rewarded = true;
    listener_->onRewardedRewarded(showing_->placement);
  }
  // The reward event may have closed the advert, which is why refreshView() tests showing_ itself.
  refreshView();
}

void HouseAdverts::pressClose() {
  // An interstitial press at 1.9 seconds is dropped and one at 2.0 closes it; the limit of 0 lets
  // a rewarded advert close at any time.
  if (!showing_ || showing_->elapsed < closeAfter()) return;
  close();
}

// A press does not close the advert or stop its count-down; for an app-open advert it does
// nothing.
void HouseAdverts::pressPromo() {
  if (!showing_) return;
  if (showing_->kind == Showing::Interstitial) listener_->onInterstitialClicked();
  if (showing_->kind == Showing::Rewarded) engine::log::info("Rewarded video clicked");
}

void HouseAdverts::pressBanner() {
  if (banner_.exists() && listener_) listener_->onBannerClicked();
}

void HouseAdverts::close() {
  // Moved out and reset before the closed event, so the listener finds no advert showing and may
  // open the next one from inside its callback.
  Show s = std::move(*showing_);
  showing_.reset();
  s.view.destroy();
  if (bannerShown_) banner_.setVisible(true);
  switch (s.kind) {
    case Showing::Interstitial:
      listener_->onInterstitialClosed();
      break;
    case Showing::Rewarded:
      listener_->onRewardedClosed();
      break;
    case Showing::AppOpen:
      s.appOpenListener->onAppOpenClosed();
      break;
    case Showing::None:
      break;
  }
}

}  // namespace teko
