#pragma once
// The desktop analytics and attribution service: every event, user property, attribution
// milestone and revenue record is appended as one JSON object a line to "analytics.jsonl" in the
// data folder (moved to "analytics.jsonl.1" once it passes its size cap, the older one dropped),
// and handed to the uploader when a collector address is set. A write that fails (a full disk, a
// read-only folder) stops the writing with one warning; the game plays on.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsUserProperties.h"
#include "services/Attribution.h"
#include "services/WallClock.h"

namespace teko {

class AnalyticsUploader;

class AnalyticsJournal final : public AnalyticsEvents,
                               public AnalyticsUserProperties,
                               public Attribution {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // `dataDir` empty: nothing is written. `uploader` may be null (no collector set).
  AnalyticsJournal(std::filesystem::path dataDir, long maxBytes, const WallClock& clock,
                   AnalyticsUploader* uploader);

  void logEvent(std::string_view name, const Params& params) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
  void trackEvent(std::string_view milestone, std::string_view token) override;
  void trackAdRevenue(const AdRevenue& revenue) override;
  void trackPurchase(std::string_view currency, std::string_view revenue, std::string_view quantity,
                     std::string_view contentType) override;

  const std::filesystem::path& file() const { return file_; }
  bool writing() const { return writing_; }

 private:
  // `forUpload` carries what only the collector gets (the attribution token).
  void append(nlohmann::ordered_json record, const nlohmann::ordered_json* forUpload = nullptr);
  void rotateIfFull(size_t nextLine);

  std::filesystem::path file_;
  long maxBytes_;
  const WallClock& clock_;
  AnalyticsUploader* uploader_;
  std::ofstream out_;
  long size_ = 0;
  bool writing_ = false;
};

}  // namespace teko
