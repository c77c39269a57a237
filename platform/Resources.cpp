#include "platform/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(fs::path assetDir)
    : assetDir_(assetDir.empty() ? defaultAssetDir() : std::move(assetDir)) {}

fs::path Resources::defaultAssetDir() {
  if (const char* d = std::getenv("TEKOS_WORLD_ASSETS"); d && *d) return d;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
      if (fs::is_directory(dir / "assets" / "levels", ec) ||
          fs::is_regular_file(dir / "assets" / "settings.json", ec))
        return dir / "assets";
      dir = dir.parent_path();
    }
  }
  return TEKO_SOURCE_ASSET_DIR;
}

std::optional<fs::path> Resources::find(std::string_view logical,
                                        std::initializer_list<std::string_view> extensions) const {
  fs::path rel(logical);
  if (logical.empty() || rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  fs::path base = assetDir_ / rel;
  if (fs::is_regular_file(base, ec)) return base;
  for (auto ext : extensions) {
    fs::path p = base;
    p += std::string(ext);
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readFile(const fs::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return out.str();
}

std::optional<std::string> Resources::readText(std::string_view logical,
                                               std::initializer_list<std::string_view> extensions,
                                               std::string* error) const {
  auto file = find(logical, extensions);
  if (!file) {
    if (error) *error = "no resource '" + std::string(logical) + "' in " + assetDir_.string();
    return std::nullopt;
  }
  return readFile(*file, error);
}

}  // namespace engine
