#pragma once
// Gameplay events for the analytics and attribution services, behind a small interface so the
// level flow never depends on the services themselves. Until a real service is installed the
// events are written to the log.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace teko {

class AnalyticsEvents {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsEvents() = default;
  // A plain event with named parameters.
  virtual void logEvent(std::string_view name, const Params& params = {}) = 0;

  // The named reports of the level flow, as plain events.
  void trackWatchInterstitialAd(std::string_view scenario) {
    logEvent("watch_interstitial_ad", {{"scenario", std::string(scenario)}});
  }
  void trackLevelStart(std::string_view from) {
    logEvent("level_start", {{"from", std::string(from)}});
  }
  void trackEatItem(std::string_view tag) { logEvent("eat_item", {{"name", std::string(tag)}}); }
};

// The installed service; never null (the logging one when nothing else is installed).
AnalyticsEvents& analyticsEvents();
// Installs a service (non-owning: it must outlive its use); nullptr brings back the logging one.
// Returns the one installed before.
AnalyticsEvents* setAnalyticsEvents(AnalyticsEvents* service);

}  // namespace teko
