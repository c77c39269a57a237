#pragma once
// Gameplay events for the analytics service, behind a small interface so the game never depends
// on the service itself: a named event with an ordered list of integer or text parameters. The
// game builds its events in one place (core/AnalyticsEventTracker). Until a real service is
// installed the events are written to the log.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace teko {

class AnalyticsEvents {
 public:
  using Value = std::variant<int, std::string>;
  using Params = std::vector<std::pair<std::string, Value>>;
  virtual ~AnalyticsEvents() = default;
  // A plain event with named parameters, in order.
  virtual void logEvent(std::string_view name, const Params& params = {}) = 0;

  static std::string text(const Value& v) {
    return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v))
                                          : std::get<std::string>(v);
  }
};

// The installed service; never null (the logging one when nothing else is installed).
AnalyticsEvents& analyticsEvents();
// Installs a service (non-owning: it must outlive its use); nullptr brings back the logging one.
// Returns the one installed before.
AnalyticsEvents* setAnalyticsEvents(AnalyticsEvents* service);

}  // namespace teko
