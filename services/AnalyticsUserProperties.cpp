/*
 * Gives callers a user-property service at all times: the installed one, or a log writer while the
 * pointer is null.
 */
#include "services/AnalyticsUserProperties.h"

#include "platform/Log.h"

namespace teko {
namespace {

class LoggingUserProperties final : public AnalyticsUserProperties {
 public:
  void setUserProperty(std::string_view name, std::string_view value) override {
    engine::log::info("analytics user property ", name, " = ", value);
  }
};

LoggingUserProperties& loggingService() {
  // Built on first use, so it is ready even for a call made while other statics are still being
  // initialised.
  static LoggingUserProperties service;
  return service;
}
AnalyticsUserProperties* g_service = nullptr;

}  // namespace

AnalyticsUserProperties& analyticsUserProperties() {
  return g_service ? *g_service : loggingService();
}

AnalyticsUserProperties* setAnalyticsUserProperties(AnalyticsUserProperties* service) {
  AnalyticsUserProperties* before = g_service;
  g_service = service;
  return before;
}

}  // namespace teko
