#pragma once
// The analytics service's user properties (for example "total_coins"), behind a small interface
// so the game state never depends on the service itself. Until a real service is installed the
// properties are written to the log.
#include <string_view>

namespace teko {

class AnalyticsUserProperties {
 public:
  virtual ~AnalyticsUserProperties() = default;
  virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
};

// The installed service; never null (the logging one when nothing else is installed).
AnalyticsUserProperties& analyticsUserProperties();
// Installs a service (non-owning: it must outlive its use); nullptr brings back the logging one.
// Returns the one installed before.
AnalyticsUserProperties* setAnalyticsUserProperties(AnalyticsUserProperties* service);

}  // namespace teko
