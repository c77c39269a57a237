/*
 * Turns logical names into files below an asset folder and reads whole files up to a size limit.
 * readText() goes through find() to get a path, then through readFile(), which words the error, to
 * readRegularFile(), which does the reading. Failures come back as empty optionals. The only state
 * is the asset folder; the two readers are static and take any path.
 */
#include "platform/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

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
    // Tries the executable's own folder and up to three above it: for /a/b/c/d/game these are
    // /a/b/c/d, /a/b/c, /a/b and /a.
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
  // Whole path parts are compared, so a name such as "a..b" is still allowed.
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  fs::path base = assetDir_ / rel;
  if (fs::is_regular_file(base, ec)) return base;
  for (auto ext : extensions) {
    fs::path p = base;
    // The extension is added, not swapped: "Level1.a" with ".txt" becomes "Level1.a.txt".
    p += std::string(ext);
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readRegularFile(const fs::path& file, size_t maxBytes,
                                                      std::string& why) {
  // Not blocking on open: a FIFO with no writer would wait for ever, and it is refused anyway.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT || errno == ENOTDIR ? "does not exist" : "cannot be read";
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asked of the open descriptor, not the path, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0) {
    why = "cannot be read";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return std::nullopt;
  }
  auto tooLarge = [&] {
    why = "is larger than " + std::to_string(maxBytes >> 20) + " MB";
    return std::nullopt;
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  // Read to the end rather than to the size seen: a file can grow, and some report no size.
  std::string out;
  // The extra byte lets the end show without growing the buffer: a 5-byte file gets 6 bytes, one
  // read fills 5 and the next returns 0. It also leaves room to notice a file one byte over the
  // limit.
  out.resize(std::min<size_t>(static_cast<size_t>(st.st_size), maxBytes) + 1);
  size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (out.size() > maxBytes) return tooLarge();
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    // A signal can interrupt a read before it gets data; that is no error, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "cannot be read";
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > maxBytes) return tooLarge();
  out.resize(used);
  return out;
}

std::optional<std::string> Resources::readFile(const fs::path& file, std::string* error,
                                               size_t maxBytes) {
  std::string why;
  auto text = readRegularFile(file, maxBytes, why);
  if (!text && error) {
    // These texts must match the ones set in readRegularFile(); a reworded one would fall through
    // to the last branch.
    if (why == "does not exist")
      *error = "cannot open " + file.string();
    else if (why == "cannot be read")
      *error = "cannot read " + file.string();
    else
      *error = file.string() + " " + why;
  }
  return text;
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
