#pragma once
// The calendar clock of the outside services: advert pacing, daily click counts, the reminder's
// due time and play time are wall-clock matters, not game time. Tests install a clock they move.
#include <chrono>
#include <string>

namespace teko {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  virtual TimePoint now() const { return std::chrono::system_clock::now(); }
  // The local date of now() as "MM-dd-yyyy" (the daily click counts' key part).
  std::string localDate() const;

  // The system clock.
  static WallClock& system();
};

// A clock that stands until moved (tests and the headless runner's replays).
class ManualClock : public WallClock {
 public:
  explicit ManualClock(TimePoint start = std::chrono::system_clock::now()) : now_(start) {}
  TimePoint now() const override { return now_; }
  void advance(std::chrono::duration<double> by) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
  }
  void set(TimePoint at) { now_ = at; }

 private:
  TimePoint now_;
};

// Whole seconds from `from` to `to` (negative when `to` is earlier).
inline double secondsBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace teko
