/*
 * Hands out the installed attribution service, or a logging one while none is set.
 */
#include "services/Attribution.h"

#include "platform/Log.h"

namespace teko {
namespace {

class LoggingAttribution final : public Attribution {
 public:
  // The token parameter is left unnamed and unused, which keeps it out of the log.
  void trackEvent(std::string_view milestone, std::string_view) override {
    engine::log::info("attribution event ", milestone);
  }
  void trackAdRevenue(const AdRevenue& r) override {
    // Network, unit and placement are not logged, only the source and the amount.
    engine::log::info("attribution ad revenue ", r.source, " ", r.revenue, " ", r.currency);
  }
  void trackPurchase(std::string_view currency, std::string_view revenue, std::string_view,
                     std::string_view contentType) override {
    engine::log::info("attribution purchase ", revenue, " ", currency, " ", contentType);
  }
};

LoggingAttribution& loggingService() {
  static LoggingAttribution service;
  return service;
}
Attribution* g_service = nullptr;

}  // namespace

Attribution& attribution() { return g_service ? *g_service : loggingService(); }

Attribution* setAttribution(Attribution* service) {
  Attribution* before = g_service;
  g_service = service;
  return before;
}

}  // namespace teko
