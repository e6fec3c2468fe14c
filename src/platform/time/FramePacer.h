#pragma once
// Holds a windowed loop to its target frame rate. Each frame is due one period after the last
// was; the time left is slept, never spun. A frame that ran late starts the next at once, and the
// schedule goes on from then instead of rushing frames to catch up.
#include <memory>

namespace pr {

/// Real time as a loop sees it; tests give a fake one.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  /// Seconds since some fixed moment.
  virtual double Now() = 0;
  /// Gives the processor away for about `seconds`.
  virtual void Sleep(double seconds) = 0;
  /// The machine's steady clock, sleeping the thread.
  static std::unique_ptr<PacingClock> System();
};

class FramePacer {
 public:
  explicit FramePacer(PacingClock& clock) : clock_(clock) {}

  /// Frames per second; 0 or less: unpaced, each frame starts as soon as the last is done.
  void SetTargetRate(int framesPerSecond) { rate_ = framesPerSecond; }
  int targetRate() const { return rate_; }

  /// Waits until the next frame is due and returns the real seconds since the last frame began
  /// (0 for the first).
  double NextFrame();

 private:
  PacingClock& clock_;
  int rate_ = 0;
  bool started_ = false;
  double due_ = 0;    // when the next frame should begin
  double begun_ = 0;  // when the last one began
};

}  // namespace pr
