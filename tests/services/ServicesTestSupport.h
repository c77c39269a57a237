#pragma once
// Shared pieces of the services' tests: a temporary folder, the log captured, a recording
// advert network, reward grants and play state.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "services/AdvertNetwork.h"
#include "services/Attribution.h"
#include "services/RewardGrants.h"
#include "services/RewardedVideoSession.h"

namespace teko::servicetest {

// Owns the folder and deletes it on destruction, so a copy would delete it a second time under the
// original.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    // The random number keeps tests running at the same time out of each other's folders.
    path = std::filesystem::temp_directory_path() / ("tekos-services-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // The error_code overloads report failures without throwing, which matters in a destructor.
    // The owner's rights come back first because a test may have taken them away, and the removal
    // would then fail.
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
};

// A file that cannot be opened reads as an empty string.
inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Empty lines are dropped: "a\n\nb\n" gives a and b.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

// The sink keeps a pointer to this object, so it must not be copied or moved while capturing.
// Nested captures must end in reverse order, as scopes do, for each to restore the right sink.
struct LogCapture {
  std::vector<std::string> infos, warnings;
  engine::log::Sink previous;
  LogCapture() {
    // Every level other than Warning lands in infos, errors included if the log has such a level.
    previous = engine::log::setSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Warning ? warnings : infos).emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::setSink(previous); }
  bool contains(std::string_view part) const {
    for (auto* list : {&infos, &warnings})
      for (auto& l : *list)
        if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// An advert network that records the game's requests; the test plays the network's events.
class FakeNetwork : public AdvertNetwork, public AppOpenAdverts {
 public:
  // Null until the game calls initialize, so a test must not play events before that.
  AdvertNetworkListener* listener = nullptr;
  bool ready = false;
  bool rewarded = true;
  int interstitialLoads = 0;
  std::vector<std::string> interstitialsShown, rewardedShown;
  int bannerDisplays = 0, bannerHides = 0;
  // One entry per setPaused call, in order, so repeated calls show up too.
  std::vector<bool> paused;
  int appOpenLoads = 0, appOpenShows = 0;
  bool appOpenReady = false;
  std::function<void(LoadResult)> appOpenDone;

  void initialize(std::string_view, AdvertNetworkListener& l) override { listener = &l; }
  void loadInterstitial() override { ++interstitialLoads; }
  bool interstitialReady() const override { return ready; }
  void showInterstitial(std::string_view p) override { interstitialsShown.emplace_back(p); }
  bool rewardedAvailable() const override { return rewarded; }
  void showRewarded(std::string_view p) override { rewardedShown.emplace_back(p); }
  void loadBanner(std::string_view) override {}
  void displayBanner() override { ++bannerDisplays; }
  void hideBanner() override { ++bannerHides; }
  void setPaused(bool p) override { paused.push_back(p); }
  bool showingFullScreen() const override { return false; }
  void loadAppOpen(std::string_view, std::function<void(LoadResult)> done) override {
    ++appOpenLoads;
    appOpenDone = std::move(done);
  }
  bool appOpenLoaded() const override { return appOpenReady; }
  // The advert counts as used before the listener hears of it, so a listener that asks
  // appOpenLoaded gets false. No closing event follows by itself.
  void showAppOpen(AppOpenAdvertListener& l) override {
    ++appOpenShows;
    appOpenReady = false;
    l.onAppOpenOpened();
  }
  // The load of the app-open advert ends.
  void finishAppOpenLoad(bool ok) {
    appOpenReady = ok;
    // The callback is moved out before it runs, so it can start another load and store a new
    // callback without losing it. Calling this with no load pending only sets the flag.
    auto done = std::move(appOpenDone);
    appOpenDone = nullptr;
    if (done) done({ok, ok ? "" : "no fill"});
  }
};

class FakeGrants : public RewardGrants {
 public:
  std::vector<std::string> granted;
  int revives = 0, completes = 0, cancels = 0;
  // Only "RewardedRevive" asks for a revive at close; the grant itself is recorded for any
  // placement.
  AtClose grant(std::string_view placement) override {
    granted.emplace_back(placement);
    return placement == "RewardedRevive" ? AtClose::Revive : AtClose::Nothing;
  }
  void revive() override { ++revives; }
  void rewardComplete() override { ++completes; }
  void videoCancelled() override { ++cancels; }
};

class FakePlayState : public RewardedVideoSession::Host {
 public:
  // Starts with the values 1 and 0.8, so a test can see whether a session changes them and puts
  // them back.
  RewardedVideoSession::PlayState state{1, 0.8f};
  RewardedVideoSession::PlayState read() const override { return state; }
  void write(RewardedVideoSession::PlayState s) override { state = s; }
};

class RecordedAttribution : public Attribution {
 public:
  // Installs itself globally and keeps the earlier one for the destructor, so nested recorders
  // must end in reverse order.
  RecordedAttribution() { previous_ = setAttribution(this); }
  ~RecordedAttribution() override { setAttribution(previous_); }
  std::vector<AdRevenue> revenues;
  std::vector<std::string> purchases, events;
  void trackEvent(std::string_view m, std::string_view) override { events.emplace_back(m); }
  void trackAdRevenue(const AdRevenue& r) override { revenues.push_back(r); }
  void trackPurchase(std::string_view currency, std::string_view revenue, std::string_view q,
                     std::string_view content) override {
    // Joined with spaces in argument order, so "EUR", "1.99", "1", "coins" is kept as "EUR 1.99 1
    // coins".
    purchases.push_back(std::string(currency) + " " + std::string(revenue) + " " + std::string(q) +
                        " " + std::string(content));
  }

 private:
  Attribution* previous_ = nullptr;
};

}  // namespace teko::servicetest
