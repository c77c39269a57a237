/*
 * Gets a JSON document on a background thread, checks it and hands it to a callback on whichever
 * thread calls poll(). fetch() stores the callback and starts run(), which tries the network first
 * and the cache file second. Its result and log line travel back together through future_, so no
 * lock is needed: run() itself neither calls the callback nor writes the log.
 */
#include "services/RemoteSettings.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "services/HttpClient.h"

namespace teko {
namespace fs = std::filesystem;

namespace {

enum class Kind { Bool, String, WholeNumber };
struct Known {
  std::string_view key;
  Kind kind;
};
// The keys the game reads; anything else in the document is kept but never read.
constexpr Known kKnown[] = {
    {"show_interstitial_ads_interval", Kind::WholeNumber},
    {"DestroyGame", Kind::Bool},
    {"DebugSetting", Kind::String},
};

bool hasKind(const nlohmann::json& v, Kind k) {
  switch (k) {
    case Kind::Bool:
      return v.is_boolean();
    case Kind::String:
      return v.is_string();
    case Kind::WholeNumber:
      // The integer test comes first, so 30.0, which parses as a float, is refused. 30 and 0 pass,
      // -1 fails, and a value beyond int64 turns negative in the conversion and fails too.
      return v.is_number_integer() && v.get<int64_t>() >= 0;
  }
  return false;
}

}  // namespace

// An empty cacheDir must leave cacheFile_ empty, because readCache() and writeCache() take that as
// the sign to do nothing.
RemoteSettings::RemoteSettings(std::string url, fs::path cacheDir, double timeoutSeconds)
    : url_(std::move(url)),
      cacheFile_(cacheDir.empty() ? fs::path() : cacheDir / kCacheFile),
      timeout_(timeoutSeconds) {}

RemoteSettings::~RemoteSettings() {
  // The worker holds no reference to this object's callback; waiting keeps it from outliving
  // the cache folder's owner. The timeout bounds the wait.
  if (future_.valid()) future_.wait();
}

std::optional<nlohmann::json> RemoteSettings::validate(std::string_view text, std::string& why) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  for (const Known& k : kKnown) {
    auto it = doc.find(k.key);
    // A missing key is accepted, but one known key of the wrong type refuses the whole document:
    // {"DestroyGame": 1} is neither used nor cached.
    if (it != doc.end() && !hasKind(*it, k.kind)) {
      why = "wrong type of \"" + std::string(k.key) + "\"";
      return std::nullopt;
    }
  }
  return doc;
}

std::optional<nlohmann::json> RemoteSettings::readCache() const {
  if (cacheFile_.empty()) return std::nullopt;
  std::ifstream in(cacheFile_, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  return validate(text.str(), why);
}

void RemoteSettings::writeCache(std::string_view text) const {
  if (cacheFile_.empty()) return;
  // Written beside and renamed, so a crash leaves the old cache or the new one.
  const fs::path tmp = cacheFile_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return;
  }
  std::error_code ec;
  // The block above has closed the stream by now. A failed rename sets ec instead of throwing, and
  // the fetched answer is still used.
  fs::rename(tmp, cacheFile_, ec);
}

RemoteSettings::Outcome RemoteSettings::run() const {
  Outcome o;
  std::string why;
  if (!url_.empty()) {
    HttpResult r = HttpClient::get(url_, timeout_);
    if (r.ok) {
      if (auto doc = validate(r.body, why)) {
        writeCache(r.body);
        o.answer = {RemoteSettingsAnswer::Origin::Remote, std::move(*doc)};
        return o;
      }
    } else {
      why = r.error;
    }
  }
  if (auto cached = readCache()) {
    o.answer = {RemoteSettingsAnswer::Origin::Cached, std::move(*cached)};
    o.logLine = "remote settings: " + why + "; using the cached values";
  } else {
    o.answer = {};
    if (!url_.empty()) o.logLine = "remote settings: " + why + "; using the defaults";
  }
  return o;
}

void RemoteSettings::fetch(std::function<void(const RemoteSettingsAnswer&)> answer) {
  // One fetch at a time: a call while another is pending is dropped, along with its callback.
  if (future_.valid()) return;
  answer_ = std::move(answer);
  // The worker reads only the address, the cache path and the timeout, which never change.
  future_ = std::async(std::launch::async, [this] { return run(); });
}

bool RemoteSettings::poll() {
  if (!future_.valid()) return false;
  if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() empties the future, so one fetch is delivered once, later polls return false and fetch()
  // may be called again.
  Outcome o = future_.get();
  if (!o.logLine.empty()) engine::log::info(o.logLine);
  engine::log::info("remote settings: ", RemoteSettingsAnswer::originName(o.answer.origin),
                    " values");
  if (answer_) answer_(o.answer);
  return true;
}

void RemoteSettings::wait() {
  if (future_.valid()) future_.wait();
  poll();
}

}  // namespace teko
