#pragma once
// Stored resources loaded by logical path from the asset folder, e.g. "Levels_Short/Level1".
// A missing resource is an error the caller handles: no exception, no crash.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path assetDir = {});

  const std::filesystem::path& assetDir() const { return assetDir_; }
  void setAssetDir(std::filesystem::path dir) { assetDir_ = std::move(dir); }

  // The file for a logical path: as given, or with the first of the extensions that exists.
  // Paths that climb out of the asset folder ("..") or are absolute are refused.
  std::optional<std::filesystem::path> find(
      std::string_view logical, std::initializer_list<std::string_view> extensions = {}) const;
  // Reads a whole regular file of at most maxBytes; on failure returns nullopt and, if asked, a
  // one-line reason naming the file. A FIFO, a device or a folder is refused without blocking or
  // reading it, and so is a file larger than the limit.
  static std::optional<std::string> readFile(const std::filesystem::path& file,
                                             std::string* error = nullptr,
                                             size_t maxBytes = kMaxFileBytes);
  // The same, with the reason alone ("does not exist", "is not a regular file"...).
  static std::optional<std::string> readRegularFile(const std::filesystem::path& file,
                                                    size_t maxBytes, std::string& why);
  static constexpr size_t kMaxFileBytes = size_t(256) << 20;
  std::optional<std::string> readText(std::string_view logical,
                                      std::initializer_list<std::string_view> extensions = {},
                                      std::string* error = nullptr) const;

  // $TEKOS_WORLD_ASSETS, else assets/ next to the executable or one folder up, else the source
  // tree.
  static std::filesystem::path defaultAssetDir();

 private:
  std::filesystem::path assetDir_;
};

}  // namespace engine
