#pragma once
// A small data file (the player's preferences) written so that a crash or a power cut at any
// moment leaves either the old or the new content, and read so that a hostile path (a FIFO, a
// device, a link to /dev/zero, a huge file) can neither block the game nor exhaust its memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Writes `text` to a temporary file beside `file`, syncs it, renames it over `file` and syncs
  // the folder, creating the folder first if needed. Returns 0, or the errno of the step that
  // failed; on failure `file` is untouched and the temporary file removed.
  static int write(const std::filesystem::path& file, std::string_view text);

  // Reads a regular file of at most `maxBytes`. Anything else (missing, a folder, a FIFO, a
  // device, too big, unreadable) gives nullopt and a one-line reason; `exists` tells a missing
  // file from one that is there but refused.
  static std::optional<std::string> read(const std::filesystem::path& file, size_t maxBytes,
                                         std::string* error, bool* exists = nullptr);

  // A short reason for a failed write, for the player: "read-only", "disk full", "no free
  // inodes", "permission denied", ... `folder` (the data folder) tells a full disk from a disk
  // out of inodes.
  static std::string describe(int error, const std::filesystem::path& folder = {});
};

}  // namespace engine
