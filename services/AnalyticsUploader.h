#pragma once
// Sends analytics records to the collector in batches by POST (a JSON array per request), from a
// worker thread. Records wait in an on-disk queue ("analytics_queue.jsonl" in the data folder)
// until the collector has taken them, so a network outage or a restart loses none; a failed
// batch is retried with a growing pause. Records leave in the order they came, each carrying a
// sequence number so the collector can drop a batch it already has.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace teko {

class AnalyticsUploader {
 public:
  static constexpr std::string_view kQueueFile = "analytics_queue.jsonl";
  static constexpr double kRequestTimeoutSeconds = 3;
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kMaxRetrySeconds = 60;

  // `dataDir` empty: the queue lives in memory only.
  AnalyticsUploader(std::string collectorUrl, std::filesystem::path dataDir, int batchSize);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Queues one record (a JSON object as text, without its sequence number).
  void enqueue(const std::string& record);
  size_t queued() const;
  // Blocks until the queue is empty or `seconds` passed (tests; the game never waits).
  bool waitUntilEmpty(double seconds) const;
  // Wakes the worker now instead of at the end of its pause (the network came back).
  void retryNow();

 private:
  void run(std::stop_token stop);
  void rewriteQueueLocked();

  std::string url_;
  std::filesystem::path queueFile_;
  size_t batchSize_;
  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::deque<std::string> queue_;  // records with their sequence numbers
  uint64_t nextSeq_ = 1;
  bool diskWarned_ = false;
  bool wakeEarly_ = false;
  std::jthread worker_;
};

}  // namespace teko
