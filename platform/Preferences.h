#pragma once
// The persistent key-value store of the player's progress and settings: int, float and string
// values under string keys, read with a default for missing keys.
//
// Stored as one human-readable JSON file. Writes are atomic (temporary file, fsync, rename), so a
// crash mid-write leaves the old or the new file, never a broken one. Changes are batched: at the
// end of a frame that changed something the frame loop hands a copy of the text to a writer
// thread, so the frame never waits for the disk; a change made while a write runs goes out with
// the next one. A file that fails to parse (or is not a regular file, or is absurdly big) is moved
// aside (renamed with a timestamp, never deleted), reported once, and the store starts from
// defaults. Values of another type than int, float or string are kept as they are and written
// back unchanged; reads of them give the default.
//
// When the data folder can't be written (read-only, disk full, ...) the store says so once, keeps
// the previous file and the values in memory, and tries again after a growing pause;
// saveProblem() tells the interface why progress isn't being saved.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/BackgroundFileWriter.h"

namespace engine {

class Preferences {
 public:
  // Empty path: in memory only (tests, tools).
  explicit Preferences(std::filesystem::path file = {});

  // Stored integers beyond the int range read as the nearest int; floats beyond the float range
  // as the largest float of their sign.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Asks for a write at the end of this frame (the frame loop calls update()).
  void flush() { flushRequested_ = true; }
  // The frame loop's end: takes the result of a finished background write and, when something
  // changed and no write runs (and no retry pause after a failure is due), starts the next one.
  void update();
  // Writes now, on this thread, if anything changed since the last write (after waiting for a
  // background write). False when the write failed: the in-memory values stay and are tried
  // again later.
  bool writeIfDirty();
  // Waits for the background write in flight and takes its result.
  void finishBackgroundWrite();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  // Where the damaged file was moved, when loading found one.
  const std::filesystem::path& quarantined() const { return quarantined_; }

  // Why the last write failed, in a few words for the player ("read-only", "disk full", ...);
  // empty while saving works.
  const std::string& saveProblem() const { return saveProblem_; }
  // Counts the times saving started to fail (or failed for a new reason): the interface shows
  // its notice again when this changes.
  int saveProblemCount() const { return saveProblemCount_; }

  // The clock of the retry pauses; tests replace it.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock) { clock_ = std::move(clock); }
  static constexpr std::chrono::milliseconds kFirstRetryDelay{1000};
  static constexpr std::chrono::milliseconds kLongestRetryDelay{30000};
  // A preferences file is a few kilobytes; anything past this is not one.
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

  // The player's data folder: $TEKOS_WORLD_DATA_DIR, else $XDG_DATA_HOME/tekos-world, else
  // ~/.local/share/tekos-world.
  static std::filesystem::path defaultDataDir();
  static constexpr const char* kFileName = "preferences.json";

 private:
  // A value read from the file with a type the game never writes (true, null, an array, an
  // object): its JSON text, already indented for its place in the file.
  struct Kept {
    std::string json;
    bool operator==(const Kept&) const = default;
  };
  using Value = std::variant<std::int64_t, double, std::string, Kept>;
  // A value with its line of the file, made when the value is set: a save then only joins the
  // lines, so the frame that starts one pays little even with many keys.
  struct Entry {
    Value value;
    std::string line;
  };
  static std::string lineOf(std::string_view key, const Value& value);
  void load();
  void moveAside(const std::string& why);
  void set(std::string_view key, Value v);
  std::string serialise() const;
  void recordWrite(int error);
  bool retryDue() const;

  std::filesystem::path file_;
  std::filesystem::path quarantined_;
  std::map<std::string, Entry, std::less<>> values_;
  size_t lineBytes_ = 0;  // of all lines, to size a save's text at once
  bool dirty_ = false;
  bool flushRequested_ = false;
  BackgroundFileWriter writer_;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::string saveProblem_;
  int saveProblemCount_ = 0;
  std::chrono::milliseconds retryDelay_{0};
  std::chrono::steady_clock::time_point nextAttempt_{};
};

}  // namespace engine
