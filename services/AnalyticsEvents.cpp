/*
 * Keeps the installed event service in a pointer and, while that is null, answers with one that
 * writes each event to the log as a single line.
 */
#include "services/AnalyticsEvents.h"

#include "platform/Log.h"

namespace teko {
namespace {

class LoggingEvents final : public AnalyticsEvents {
 public:
  void logEvent(std::string_view name, const Params& params) override {
    std::string line;
    // Each parameter brings its own leading space, so a "level" of 3 adds " level=3" after the
    // name.
    for (auto& [k, v] : params) line += " " + k + "=" + text(v);
    engine::log::info("analytics event ", name, line);
  }
};

LoggingEvents& loggingService() {
  static LoggingEvents service;
  return service;
}
AnalyticsEvents* g_service = nullptr;

}  // namespace

AnalyticsEvents& analyticsEvents() { return g_service ? *g_service : loggingService(); }

AnalyticsEvents* setAnalyticsEvents(AnalyticsEvents* service) {
  AnalyticsEvents* before = g_service;
  g_service = service;
  return before;
}

}  // namespace teko
