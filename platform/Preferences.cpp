#include "platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace fs = std::filesystem;

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

fs::path Preferences::defaultDataDir() {
  if (const char* d = std::getenv("TEKOS_WORLD_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "tekos-world";
  if (const char* h = std::getenv("HOME"); h && *h)
    return fs::path(h) / ".local" / "share" / "tekos-world";
  return fs::current_path() / "tekos-world-data";
}

void Preferences::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::string error;
  auto text = Resources::readFile(file_, &error);
  if (!text) {
    log::warn("preferences: cannot read ", file_.string(), ": ", error, "; using defaults");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Keep the damaged file for the player (or us) to recover; never write over it.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    fs::path aside = file_;
    aside += std::string(".broken-") + stamp;
    for (int i = 1; fs::exists(aside, ec); ++i) {
      aside = file_;
      aside += std::string(".broken-") + stamp + "-" + std::to_string(i);
    }
    fs::rename(file_, aside, ec);
    if (ec) {
      log::warn("preferences: ", file_.string(), " is damaged and could not be moved aside (",
                ec.message(), "); using defaults and leaving it untouched");
      file_.clear();  // in memory only: the player's file stays as it is
      return;
    }
    quarantined_ = aside;
    log::warn("preferences: ", file_.string(), " is damaged; kept as ", aside.string(),
              "; starting from defaults");
    return;
  }
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer())
      values_[key] = static_cast<int>(v.get<long long>());
    else if (v.is_number_float())
      values_[key] = v.get<float>();
    else if (v.is_string())
      values_[key] = v.get<std::string>();
    else
      log::warn("preferences: ignoring '", key, "' (not an int, float or string)");
  }
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void Preferences::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v) return;
  values_.insert_or_assign(std::string(key), std::move(v));
  dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

namespace {
bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool Preferences::writeIfDirty() {
  flushRequested_ = false;
  if (!dirty_ || file_.empty()) return true;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (auto& [key, v] : values_) std::visit([&, &k = key](auto& x) { doc[k] = x; }, v);
  std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::warn("preferences: cannot write ", tmp.string());
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), file_.c_str()) != 0) {
    log::warn("preferences: writing ", file_.string(), " failed; the previous file is kept");
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
