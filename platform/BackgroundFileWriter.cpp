#include "platform/BackgroundFileWriter.h"

#include <utility>

#include "platform/AtomicFile.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::start(std::filesystem::path file, std::string text) {
  {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    text_ = std::move(text);
    pending_ = true;
    started_ = true;
    result_.reset();
  }
  // The thread is made on the first write: a store that never saves never has one.
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_all();
}

bool BackgroundFileWriter::busy() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::optional<int> BackgroundFileWriter::takeResult() {
  std::lock_guard lock(mutex_);
  if (!result_) return std::nullopt;
  started_ = false;
  return std::exchange(result_, std::nullopt);
}

void BackgroundFileWriter::wait() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !started_ || result_.has_value(); });
}

void BackgroundFileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // A job that was started is written even when stopping: the destructor waits for it.
    wake_.wait(lock, [this] { return pending_ || stop_; });
    if (!pending_) return;
    pending_ = false;
    std::filesystem::path file = std::move(file_);
    std::string text = std::move(text_);
    lock.unlock();
    const int error = AtomicFile::write(file, text);
    lock.lock();
    result_ = error;
    wake_.notify_all();
  }
}

}  // namespace engine
