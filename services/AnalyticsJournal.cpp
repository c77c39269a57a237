/*
 * Turns each analytics and attribution call into one JSON record and passes it through append(),
 * which stamps the time, offers the record to the uploader and then writes it to the file. The
 * upload does not depend on the file: with no data folder, or once writing has stopped, records
 * still go to the uploader. rotateIfFull() runs before each write and relies on size_, a running
 * count of the file's bytes that spares asking the file system for every record.
 */
#include "services/AnalyticsJournal.h"

#include <chrono>
#include <system_error>

#include "platform/Log.h"
#include "services/AnalyticsUploader.h"

namespace teko {
namespace fs = std::filesystem;

AnalyticsJournal::AnalyticsJournal(fs::path dataDir, long maxBytes, const WallClock& clock,
                                   AnalyticsUploader* uploader)
    : file_(dataDir.empty() ? fs::path() : dataDir / kFileName),
      maxBytes_(maxBytes),
      clock_(clock),
      uploader_(uploader) {
  if (file_.empty()) return;
  std::error_code ec;
  // A first start writes its events before the first save has made the data folder.
  fs::create_directories(dataDir, ec);
  // A file that does not exist yet sets the error code, and the count then starts at 0.
  const auto existing = fs::file_size(file_, ec);
  size_ = ec ? 0 : static_cast<long>(existing);
  out_.open(file_, std::ios::app);
  writing_ = static_cast<bool>(out_);
  if (!writing_)
    engine::log::warn("analytics: cannot write ", file_.string(), "; analytics not recorded");
}

void AnalyticsJournal::rotateIfFull(size_t nextLine) {
  // With a cap of 1000 and 950 bytes written, a 50-byte line still fits and a 51-byte one moves
  // the file away first. An empty file is never moved, so a single line longer than the cap is
  // still written.
  if (size_ + static_cast<long>(nextLine) <= maxBytes_ || size_ == 0) return;
  // Closed before the rename, since some platforms refuse to rename an open file.
  out_.close();
  std::error_code ec;
  fs::rename(file_, file_.string() + ".1", ec);  // replaces the older one
  out_.open(file_, ec ? std::ios::app : std::ios::trunc);
  size_ = 0;
  if (ec) {
    // Not renamed: keep appending rather than lose the records.
    size_ = static_cast<long>(fs::file_size(file_, ec));
    if (ec) size_ = 0;
  }
}

void AnalyticsJournal::append(nlohmann::ordered_json record,
                              const nlohmann::ordered_json* forUpload) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
          .count();
  nlohmann::ordered_json line = {{"time_ms", ms}};
  line.update(record);
  if (uploader_) {
    // The extra fields go into this copy; the line for the file stays without them.
    nlohmann::ordered_json up = line;
    if (forUpload) up.update(*forUpload);
    uploader_->enqueue(up.dump());
  }
  if (!writing_) return;
  const std::string text = line.dump() + "\n";
  rotateIfFull(text.size());
  out_ << text;
  // Flushed for each record, so a crash loses little and a full disk shows up in the check below.
  out_.flush();
  if (!out_) {
    writing_ = false;
    engine::log::warn("analytics: writing ", file_.string(),
                      " failed (disk full or read-only?); analytics no longer recorded");
    return;
  }
  size_ += static_cast<long>(text.size());
}

void AnalyticsJournal::logEvent(std::string_view name, const Params& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    if (std::holds_alternative<int>(value))
      p[key] = std::get<int>(value);
    else
      p[key] = std::get<std::string>(value);
  }
  append({{"type", "event"}, {"name", name}, {"params", p}});
}

void AnalyticsJournal::setUserProperty(std::string_view name, std::string_view value) {
  append({{"type", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsJournal::trackEvent(std::string_view milestone, std::string_view token) {
  const nlohmann::ordered_json secret = {{"token", token}};
  append({{"type", "attribution"}, {"name", milestone}}, &secret);
}

void AnalyticsJournal::trackAdRevenue(const AdRevenue& r) {
  append({{"type", "ad_revenue"},
          {"source", r.source},
          {"revenue", r.revenue},
          {"currency", r.currency},
          {"ad_network", r.adNetwork},
          {"ad_unit", r.adUnit},
          {"placement", r.placement}});
}

void AnalyticsJournal::trackPurchase(std::string_view currency, std::string_view revenue,
                                     std::string_view quantity, std::string_view contentType) {
  append({{"type", "purchase"},
          {"currency", currency},
          {"revenue", revenue},
          {"quantity", quantity},
          {"content_type", contentType}});
}

}  // namespace teko
