/*
 * Replaces a file in one step by way of a temporary copy, and reads one back under a size limit.
 * Writing depends on its order: data synced, descriptor closed, name swapped, folder synced.
 * Errors travel as errno values, which describe() turns into words, while read() gives its reasons
 * as text.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// One write() may take only part of the data: if 4096 of 10000 bytes go through, the next call
// starts at byte 4096. A call interrupted by a signal is repeated.
int writeAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Owns one descriptor and closes it on every way out of a function. A negative value means the
// open failed, and nothing is closed then.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close's own error (a full disk may only show here).
  int close() {
    int rc = ::close(fd_);
    // Cleared even if the close failed, so the destructor cannot close a number that may by now
    // belong to another open file.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

int AtomicFile::write(const fs::path& file, std::string_view text) {
  // A bare file name has an empty parent, which could be neither created nor opened; "." stands
  // for it.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.value();
  // In the same folder, because rename() cannot cross file systems. The name is fixed, so writes
  // to one file must not overlap.
  fs::path tmp = file;
  tmp += ".tmp";
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return errno;
  int error = writeAll(fd.get(), text);
  // Must come before the rename: otherwise a power cut could leave the new name on data that never
  // reached the disk.
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  // The close happens in any case, but its error counts only when no earlier step failed.
  if (int closed = fd.close(); !error) error = closed;
  if (!error && std::rename(tmp.c_str(), file.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(tmp.c_str());
    return error;
  }
  // The rename itself must reach the disk too.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failure here is not reported, as the new content is already in place under its name.
  if (dir.get() >= 0) ::fsync(dir.get());
  return 0;
}

std::optional<std::string> AtomicFile::read(const fs::path& file, size_t maxBytes,
                                            std::string* error, bool* exists) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (exists) *exists = true;
  // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open file,
  // so a link is judged by what it points to.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    // Only a missing file or path part counts as not there; a file refused for its permissions,
    // say, still exists.
    if ((errno == ENOENT || errno == ENOTDIR) && exists) *exists = false;
    return fail(std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  // The file may grow while it is read: never take more than the limit.
  while (true) {
    if (done == text.size()) {
      // The buffer may grow to one byte over the limit, and that byte shows an oversized file.
      // With a limit of 100, a file of exactly 100 bytes ends with done at 100 and passes, while
      // one that has grown gives 101 and is refused.
      if (text.size() >= maxBytes + 1) break;
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  text.resize(done);
  return text;
}

std::string AtomicFile::describe(int error, const fs::path& folder) {
  switch (error) {
    case EROFS:
      return "read-only";
    case ENOSPC: {
      struct statvfs vfs {};
      // ENOSPC also means that inodes ran out. Some file systems report a total of 0 because they
      // have no fixed number, so a zero free count says nothing there.
      if (!folder.empty() && ::statvfs(folder.c_str(), &vfs) == 0 && vfs.f_files > 0 &&
          vfs.f_favail == 0)
        return "no free inodes";
      return "disk full";
    }
    case EDQUOT:
      return "disk quota exceeded";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOTDIR:
    case EEXIST:
      return "the data folder's path is blocked by a file";
    case EISDIR:
      return "a folder is in the way of the file";
    case EIO:
      return "disk error";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
      return text;
    }
  }
}

}  // namespace engine
