/*
 * Stores each record in a queue file and in memory under one mutex, while a single worker thread
 * posts batches from the front. enqueue() appends at the back and wakes the worker; run() copies a
 * batch, posts it with the mutex released, and removes it only after a successful answer. The file
 * is then rewritten so that a restart reads back what is left. changed_ serves both the worker and
 * waitUntilEmpty(), so it is notified for new records as well as for sent ones.
 */
#include "services/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "services/HttpClient.h"

namespace teko {
namespace fs = std::filesystem;

AnalyticsUploader::AnalyticsUploader(std::string collectorUrl, fs::path dataDir, int batchSize)
    : url_(std::move(collectorUrl)),
      queueFile_(dataDir.empty() ? fs::path() : dataDir / kQueueFile),
      batchSize_(static_cast<size_t>(std::max(1, batchSize))) {
  if (!queueFile_.empty()) {
    // What a former run could not send goes first; a damaged line (a crash mid-write) is dropped.
    std::ifstream in(queueFile_);
    size_t dropped = 0;
    for (std::string line; std::getline(in, line);) {
      nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
      if (!r.is_object() || !r.contains("seq") || !r["seq"].is_number_unsigned()) {
        ++dropped;
        continue;
      }
      // Numbering goes on after the highest number read: leftovers 5, 6 and 7 make the next record
      // 8.
      nextSeq_ = std::max(nextSeq_, r["seq"].get<uint64_t>() + 1);
      queue_.push_back(line);
    }
    if (dropped) engine::log::warn("analytics: ", dropped, " damaged queued records dropped");
    // No lock is needed yet, because the worker thread starts only below.
    if (dropped) rewriteQueueLocked();
  }
  worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

AnalyticsUploader::~AnalyticsUploader() {
  // worker_ is the last member, so it is destroyed first and joined while the queue, the mutex and
  // the condition still exist. A post under way is waited for.
  worker_.request_stop();
  changed_.notify_all();
}

void AnalyticsUploader::enqueue(const std::string& record) {
  nlohmann::ordered_json r = nlohmann::ordered_json::parse(record, nullptr, false);
  if (!r.is_object()) return;
  std::lock_guard lock(mutex_);
  // Number, file line and queue entry are made under one lock, so file and memory keep the same
  // order.
  nlohmann::ordered_json withSeq = {{"seq", nextSeq_++}};
  withSeq.update(r);
  std::string line = withSeq.dump();
  if (!queueFile_.empty()) {
    std::ofstream out(queueFile_, std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out && !diskWarned_) {
      diskWarned_ = true;
      engine::log::warn("analytics: cannot write the send queue; records wait in memory only");
    }
  }
  queue_.push_back(std::move(line));
  changed_.notify_all();
}

size_t AnalyticsUploader::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool AnalyticsUploader::waitUntilEmpty(double seconds) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return queue_.empty(); });
}

void AnalyticsUploader::retryNow() {
  std::lock_guard lock(mutex_);
  wakeEarly_ = true;
  changed_.notify_all();
}

void AnalyticsUploader::rewriteQueueLocked() {
  if (queueFile_.empty()) return;
  // Written beside the queue file and renamed over it, so a crash midway leaves the old file
  // whole.
  const fs::path tmp = queueFile_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    for (const std::string& line : queue_) out << line << '\n';
    out.flush();
    if (!out) return;  // the old queue stays: at worst a batch is sent twice, never lost
  }
  std::error_code ec;
  fs::rename(tmp, queueFile_, ec);
}

void AnalyticsUploader::run(std::stop_token stop) {
  double pause = 0;
  while (!stop.stop_requested()) {
    std::vector<std::string> batch;
    {
      std::unique_lock lock(mutex_);
      // After a failure: a pause (cut short by retryNow()); then records to send, or the stop.
      if (pause > 0)
        changed_.wait_for(lock, stop, std::chrono::duration<double>(pause),
                          [&] { return wakeEarly_; });
      wakeEarly_ = false;
      changed_.wait(lock, stop, [&] { return !queue_.empty(); });
      if (stop.stop_requested()) return;
      if (queue_.empty()) continue;
      const size_t n = std::min(batchSize_, queue_.size());
      batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::string body = "[";
    for (size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
    body += "]";
    // The mutex is not held here, so enqueue() does not wait on the network.
    HttpResult r = HttpClient::post(url_, "application/json", body, kRequestTimeoutSeconds);
    std::lock_guard lock(mutex_);
    if (r.ok) {
      pause = 0;
      // New records join only at the back, so the front entries are still the ones just sent.
      for (size_t i = 0; i < batch.size() && !queue_.empty(); ++i) queue_.pop_front();
      rewriteQueueLocked();
      changed_.notify_all();
    } else {
      if (pause == 0) engine::log::info("analytics: sending failed (", r.error, "); will retry");
      // Repeated failures pause for 1, 2, 4, 8, 16, 32 and then 60 s, where 64 meets the cap.
      pause = pause == 0 ? kFirstRetrySeconds : std::min(kMaxRetrySeconds, pause * 2);
    }
  }
}

}  // namespace teko
