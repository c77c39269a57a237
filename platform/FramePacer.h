#pragma once
// The windowed frame loop's clock: how long each frame lasts and how much game time it advances.
//
// Frames are paced by the display when a present waits for its refresh (vsync), and by sleeping to
// a steady deadline otherwise (a true 60 a second: each deadline is one period after the last, so
// a late wake-up never accumulates). A present that claims vsync but returns at once, frame after
// frame, is not trusted: the pacer sleeps instead.
//
// Game time equals real time. Each frame advances the real time since the last one; a frame
// within a tenth of a whole number of periods advances exactly those periods, so timer jitter does
// not show as uneven steps, and the difference is carried into the next frame rather than lost —
// the sum of all frames stays within a tenth of a period of the real time gone by.
#include <cstdint>

namespace engine {

// Where the pacer reads the time and waits; the loop uses the steady clock, tests a fake one.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double now() = 0;  // seconds, monotonic
  virtual void sleepUntil(double seconds) = 0;
};

// The steady clock of the machine.
class SystemFrameClock : public FrameClock {
 public:
  double now() override;
  void sleepUntil(double seconds) override;
};

class FramePacer {
 public:
  // A frame within this share of a whole number of periods counts as exactly those periods.
  static constexpr double kSnap = 0.1;
  // Presents this much shorter than half a period, in a row, mean vsync does not wait.
  static constexpr int kUntrustedAfter = 10;

  explicit FramePacer(FrameClock& clock) : clock_(clock) {}

  // Starts a frame of the given period (seconds): returns the game seconds it advances. The first
  // frame advances one period.
  double beginFrame(double period);
  // Ends the frame: waits what is left of its period unless the present waited for the display.
  void endFrame(bool presentWaitedForDisplay);

  bool vsyncTrusted() const { return vsyncTrusted_; }
  // Real seconds not yet given to the game (within ±kSnap periods).
  double carried() const { return carried_; }

 private:
  FrameClock& clock_;
  bool started_ = false;
  double lastStart_ = 0, deadline_ = 0, period_ = 1.0 / 60, carried_ = 0;
  bool vsyncTrusted_ = true;
  int quickPresents_ = 0;
};

}  // namespace engine
