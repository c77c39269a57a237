#pragma once
// Writes a file on a thread of its own, one write at a time, so that the frame loop never waits
// for the disk (an fsync can take tens of milliseconds, much longer on a busy or failing disk).
// The owner polls for the result on its own thread; nothing here touches the game.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
 public:
  BackgroundFileWriter() = default;
  ~BackgroundFileWriter();  // lets the write in flight finish: a file is never left half done
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Starts writing `text` to `file` atomically. Only when not busy().
  void start(std::filesystem::path file, std::string text);
  // A write was started and its result not yet taken.
  bool busy() const;
  // The finished write's result (0, or the errno of the failed step), once; nullopt while it runs
  // or when nothing was started.
  std::optional<int> takeResult();
  // Blocks until the write in flight has finished; its result stays for takeResult().
  void wait();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  bool stop_ = false;
  bool pending_ = false;  // a job waits for the thread
  bool started_ = false;  // a job was started and its result not taken
  std::optional<int> result_;
  std::filesystem::path file_;
  std::string text_;
};

}  // namespace engine
