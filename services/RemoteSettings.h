#pragma once
// The remote settings: a JSON document fetched by HTTPS GET from the address in the settings, on
// a worker thread with a timeout, kept in the data folder ("remote_settings.json") and used from
// there when the fetch fails. The answer is handed over on the main thread by poll(). No address
// set: the defaults answer at once. A document that is not a JSON object, or a fetch that fails
// or times out: one log line, the cached values or the defaults.
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "services/RemoteSettingsAnswer.h"

namespace teko {

class RemoteSettings {
 public:
  static constexpr double kDefaultTimeoutSeconds = 5.0;
  static constexpr std::string_view kCacheFile = "remote_settings.json";

  // `cacheDir` empty: nothing is cached.
  RemoteSettings(std::string url, std::filesystem::path cacheDir,
                 double timeoutSeconds = kDefaultTimeoutSeconds);
  ~RemoteSettings();
  RemoteSettings(const RemoteSettings&) = delete;
  RemoteSettings& operator=(const RemoteSettings&) = delete;

  // Starts the fetch; `answer` is called once, from poll(), on the main thread.
  void fetch(std::function<void(const RemoteSettingsAnswer&)> answer);
  // Hands over a finished fetch. True when it did.
  bool poll();
  bool pending() const { return future_.valid(); }
  // Blocks until the fetch has finished, then polls (tests; the game never waits).
  void wait();

  // A downloaded document checked: a JSON object, its known keys of the right type. The reason
  // when it is not usable.
  static std::optional<nlohmann::json> validate(std::string_view text, std::string& why);

 private:
  struct Outcome {
    RemoteSettingsAnswer answer;
    std::string logLine;
  };
  Outcome run() const;
  std::optional<nlohmann::json> readCache() const;
  void writeCache(std::string_view text) const;

  std::string url_;
  std::filesystem::path cacheFile_;
  double timeout_;
  std::function<void(const RemoteSettingsAnswer&)> answer_;
  std::future<Outcome> future_;
};

}  // namespace teko
