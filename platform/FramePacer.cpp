#include "platform/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Log.h"

namespace engine {

double SystemFrameClock::now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemFrameClock::sleepUntil(double seconds) {
  using namespace std::chrono;
  std::this_thread::sleep_until(
      steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

double FramePacer::beginFrame(double period) {
  double now = clock_.now();
  period_ = period > 0 ? period : 1.0 / 60;
  if (!started_) {
    started_ = true;
    lastStart_ = now;
    deadline_ = now;
    carried_ = 0;
    return period_;
  }
  double owed = carried_ + (now - lastStart_);
  lastStart_ = now;
  double periods = std::round(owed / period_);
  double delta = owed;
  if (periods >= 1 && std::abs(owed - periods * period_) <= kSnap * period_)
    delta = periods * period_;
  carried_ = owed - delta;
  return delta;
}

void FramePacer::endFrame(bool presentWaitedForDisplay) {
  double now = clock_.now();
  if (presentWaitedForDisplay && vsyncTrusted_) {
    // A present that waits for the refresh returns about a period after the last one; returning
    // at once, frame after frame, means the driver does not wait.
    bool quick = now - lastStart_ < period_ / 2;
    quickPresents_ = quick ? quickPresents_ + 1 : 0;
    if (quickPresents_ >= kUntrustedAfter) {
      vsyncTrusted_ = false;
      log::info("frame loop: the display's vsync does not wait; pacing by the clock");
    } else if (!quick) {
      deadline_ = now;  // the display paces
      return;
    }
  }
  deadline_ += period_;
  // Behind by more than a frame (a stall, a slow frame): count again from now rather than rush
  // to catch up.
  if (deadline_ < now - period_) deadline_ = now;
  if (deadline_ > now) clock_.sleepUntil(deadline_);
}

}  // namespace engine
