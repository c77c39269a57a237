/*
 * Keeps named values in a sorted map, each beside its finished line of JSON, and moves them
 * between memory and one file. The constructor fills the map; later sets and deletes change it and
 * raise dirty_. At the end of a frame update() hands the joined lines to the background writer,
 * while writeIfDirty() writes them on the calling thread. Both pass the result to recordWrite(),
 * which after a failure raises dirty_ again and sets the pause before the next try. An empty file_
 * turns loading and saving off.
 */
#include "platform/Preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Strings are escaped by the JSON library; text that is not valid UTF-8 (never written by the
// game) is saved with replacement characters rather than stopping the save.
std::string jsonString(std::string_view s) {
  // Indent -1 keeps the text on one line, and the false leaves UTF-8 letters unescaped. With the
  // default handler dump() would throw on invalid UTF-8.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Nested lines of a kept value, moved one level in to sit inside the top object.
std::string indentedOneLevel(const std::string& json) {
  // JSON strings hold their line breaks escaped, so each '\n' met here is layout and the added
  // spaces change no value.
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    out += c;
    if (c == '\n') out += "  ";
  }
  return out;
}

}  // namespace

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

void Preferences::moveAside(const std::string& why) {
  // Keep the player's file for them (or us) to recover; never write over it.
  std::error_code ec;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  fs::path aside = file_;
  aside += std::string(".broken-") + stamp;
  // rename() replaces an existing target, so a free name is looked for first: a second file moved
  // in the same second gets "-1", the next "-2". symlink_status() doesn't follow links, so a
  // dangling link counts as taken.
  for (int i = 1; fs::exists(fs::symlink_status(aside, ec)); ++i) {
    aside = file_;
    aside += std::string(".broken-") + stamp + "-" + std::to_string(i);
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    log::warn("preferences: ", file_.string(), " ", why, " and could not be moved aside (",
              ec.message(), "); using defaults and leaving it untouched");
    file_.clear();  // in memory only: the player's file stays as it is
    return;
  }
  quarantined_ = aside;
  log::warn("preferences: ", file_.string(), " ", why, "; kept as ", aside.string(),
            "; starting from defaults");
}

void Preferences::load() {
  std::string error;
  bool exists = false;
  auto text = AtomicFile::read(file_, kMaxFileBytes, &error, &exists);
  // No file yet is an ordinary first start: the store stays empty and nothing is moved or logged.
  if (!exists) return;
  if (!text) {
    moveAside("can't be read (" + error + ")");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    moveAside("is damaged");
    return;
  }
  std::vector<std::string> kept;
  for (auto& [key, v] : doc.items()) {
    Value value;
    // Unsigned is tested first because is_number_integer() is true for unsigned numbers as well.
    // 9223372036854775808, one past the int64 range, is stored as 9223372036854775807.
    if (v.is_number_unsigned())
      value = static_cast<std::int64_t>(std::min<std::uint64_t>(
          v.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    else if (v.is_number_integer())
      value = v.get<std::int64_t>();
    else if (v.is_number_float())
      value = v.get<double>();
    else if (v.is_string())
      value = v.get<std::string>();
    else {
      value = Kept{indentedOneLevel(v.dump(2))};
      kept.push_back(key);
    }
    std::string line = lineOf(key, value);
    lineBytes_ += line.size();
    // The parsed object holds a key once, so no entry is replaced here and lineBytes_ stays the
    // exact sum. dirty_ isn't raised: loading alone causes no write.
    values_.insert_or_assign(key, Entry{std::move(value), std::move(line)});
  }
  if (!kept.empty()) {
    std::string names;
    for (size_t i = 0; i < kept.size() && i < 5; ++i) names += (i ? ", '" : "'") + kept[i] + "'";
    if (kept.size() > 5) names += ", ...";
    log::warn("preferences: ", kept.size(), " value(s) in ", file_.string(),
              " are not an int, float or string (", names,
              "); they are kept in the file as they are and read as defaults");
  }
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Another type isn't converted: a stored 2.5 gives the default.
  if (auto* v = std::get_if<std::int64_t>(&it->second.value))
    return static_cast<int>(std::clamp<std::int64_t>(*v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  return defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<double>(&it->second.value)) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Clamped while still a double, since casting one outside the float range is undefined: 1e300
    // reads as about 3.4e38.
    return static_cast<float>(std::clamp(*v, -kMax, kMax));
  }
  return defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second.value)) return *v;
  return std::string(defaultValue);
}

void Preferences::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Setting an equal value again leaves dirty_ alone and so causes no write. The type counts
    // too: the integer 1 and the float 1.0 differ.
    if (it->second.value == v) return;
    std::string line = lineOf(key, v);
    // A shorter line makes the unsigned difference wrap, but the sum wraps back: 100 + (10 - 12)
    // is 98.
    lineBytes_ += line.size() - it->second.line.size();
    it->second.line = std::move(line);
    it->second.value = std::move(v);
  } else {
    std::string line = lineOf(key, v);
    lineBytes_ += line.size();
    values_.emplace(std::string(key), Entry{std::move(v), std::move(line)});
  }
  dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }
void Preferences::setFloat(std::string_view key, float value) {
  set(key, static_cast<double>(value));
}
void Preferences::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  lineBytes_ -= it->second.line.size();
  values_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  lineBytes_ = 0;
  dirty_ = true;
}

// Leaves out the leading indentation and the comma, which depend on the place in the file;
// serialise() adds them.
std::string Preferences::lineOf(std::string_view key, const Value& value) {
  std::string line = jsonString(key);
  line += ": ";
  if (auto* i = std::get_if<std::int64_t>(&value)) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, *i);
    line.append(digits, end);
  } else if (auto* d = std::get_if<double>(&value)) {
    // dump() writes a whole number as 3.0, not 3, so load() gets a float back and getFloat() finds
    // it.
    line += nlohmann::json(*d).dump();
  } else if (auto* s = std::get_if<std::string>(&value)) {
    line += jsonString(*s);
  } else {
    line += std::get<Kept>(value).json;
  }
  return line;
}

std::string Preferences::serialise() const {
  // One pass over the sorted keys joining their ready-made lines: linear in the file's size.
  if (values_.empty()) return "{}\n";
  std::string out;
  // Up to 4 bytes join each line, and 4 more open and close the object. Two lines of 20 bytes
  // together reserve 32 and use 31.
  out.reserve(lineBytes_ + 4 * values_.size() + 4);
  out += '{';
  bool first = true;
  for (auto& [key, entry] : values_) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += entry.line;
  }
  out += "\n}\n";
  return out;
}

bool Preferences::retryDue() const { return saveProblem_.empty() || clock_() >= nextAttempt_; }

void Preferences::recordWrite(int error) {
  if (error == 0) {
    if (!saveProblem_.empty())
      log::info("preferences: progress is saved again to ", file_.string());
    saveProblem_.clear();
    retryDelay_ = std::chrono::milliseconds{0};
    return;
  }
  dirty_ = true;  // what failed to go out goes with the next try
  std::string reason = AtomicFile::describe(error, file_.parent_path());
  // The same reason on a later retry is neither logged nor counted again.
  if (reason != saveProblem_) {
    ++saveProblemCount_;
    log::warn("preferences: progress can't be saved to ", file_.string(), " (", reason,
              "); the file on disk is left as it is and saving is tried again now and then");
  }
  saveProblem_ = std::move(reason);
  // The pauses run 1, 2, 4, 8, 16 and then 30 seconds; a success sets the delay back to 0.
  retryDelay_ =
      retryDelay_.count() == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kLongestRetryDelay);
  nextAttempt_ = clock_() + retryDelay_;
}

void Preferences::finishBackgroundWrite() {
  writer_.wait();
  if (auto result = writer_.takeResult()) recordWrite(*result);
}

void Preferences::update() {
  // Taken before the checks below, because a failure raises dirty_ and moves nextAttempt_, and
  // both decide whether a write may start now.
  if (auto result = writer_.takeResult()) recordWrite(*result);
  flushRequested_ = false;
  if (!dirty_ || file_.empty() || writer_.busy() || !retryDue()) return;
  writer_.start(file_, serialise());
  // The text is already made, so a change from here on raises dirty_ again and goes out with a
  // later write.
  dirty_ = false;
}

bool Preferences::writeIfDirty() {
  flushRequested_ = false;
  // Waiting first keeps an older background text from landing on top of the one written below. The
  // retry pause isn't consulted here, so a last save is tried even during one.
  finishBackgroundWrite();
  if (!dirty_ || file_.empty()) return true;
  // Cleared before the result is known, so that recordWrite() can raise it again on failure.
  dirty_ = false;
  const int error = AtomicFile::write(file_, serialise());
  recordWrite(error);
  return error == 0;
}

}  // namespace engine
