/*
 * Turns a target rate into sleeps on the given clock, and measures each frame from its own
 * beginning to the next one's.
 */
#include "platform/time/FramePacer.h"

#include <chrono>
#include <thread>

namespace pr {
namespace {

class SystemClock : public PacingClock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void Sleep(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

}  // namespace

std::unique_ptr<PacingClock> PacingClock::System() { return std::make_unique<SystemClock>(); }

double FramePacer::NextFrame() {
  double now = clock_.Now();
  if (!started_) {
    started_ = true;
    begun_ = due_ = now;
    return 0;
  }
  if (rate_ > 0) {
    // Counted from the last due time, not from now, so oversleeping does not add up: at 50 frames
    // a second, waking at 1.023 for 1.020 still makes 1.040 the next due time.
    due_ += 1.0 / rate_;
    if (due_ > now) {
      clock_.Sleep(due_ - now);
      now = clock_.Now();
    } else {
      due_ = now;  // late: begin now, and pace from here
    }
  }
  const double frame = now - begun_;
  begun_ = now;
  return frame;
}

}  // namespace pr
