#pragma once
// The persistent key-value store of the player's progress and settings: int, float and string
// values under string keys, read with a default for missing keys.
//
// Stored as one human-readable JSON file. Writes are atomic (temporary file, fsync, rename), so a
// crash mid-write leaves the old or the new file, never a broken one. Changes are batched: the
// frame loop writes at most once a frame, only when something changed. A file that fails to parse
// is moved aside (renamed with a timestamp, never deleted), reported once, and the store starts
// from defaults.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  // Empty path: in memory only (tests, tools).
  explicit Preferences(std::filesystem::path file = {});

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Asks for a write at the end of this frame (the frame loop calls writeIfDirty()).
  void flush() { flushRequested_ = true; }
  // Writes now if anything changed since the last write. False when the write failed (the
  // in-memory values stay; the next change tries again).
  bool writeIfDirty();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  // Where the damaged file was moved, when loading found one.
  const std::filesystem::path& quarantined() const { return quarantined_; }

  // The player's data folder: $TEKOS_WORLD_DATA_DIR, else $XDG_DATA_HOME/tekos-world, else
  // ~/.local/share/tekos-world.
  static std::filesystem::path defaultDataDir();
  static constexpr const char* kFileName = "preferences.json";

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  void set(std::string_view key, Value v);

  std::filesystem::path file_;
  std::filesystem::path quarantined_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool flushRequested_ = false;
};

}  // namespace engine
