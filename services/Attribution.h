#pragma once
// The attribution service: level milestones by event token, and advert revenue. Until a real
// service is installed the records are written to the log (never the tokens themselves).
#include <string>
#include <string_view>

namespace teko {

struct AdRevenue {
  std::string source;  // the advert service that earned it
  double revenue = 0;
  std::string currency;
  std::string adNetwork;
  std::string adUnit;
  std::string placement;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  // `milestone` names the event for the game's own records ("level_start"); `token` is the
  // account's event token (a setting).
  virtual void trackEvent(std::string_view milestone, std::string_view token) = 0;
  virtual void trackAdRevenue(const AdRevenue& revenue) = 0;
  // The purchase-type event that follows each revenue record.
  virtual void trackPurchase(std::string_view currency, std::string_view revenue,
                             std::string_view quantity, std::string_view contentType) = 0;
};

// The installed service; never null (the logging one when nothing else is installed).
Attribution& attribution();
// Installs a service (non-owning); nullptr brings back the logging one. Returns the one before.
Attribution* setAttribution(Attribution* service);

}  // namespace teko
