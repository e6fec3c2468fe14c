#include "core/FlashLimiter.h"

#include "platform/time/Time.h"

namespace pr {

bool FlashLimiter::on = false;

int FlashLimiter::Recent(double now) const {
  // A whole second of frames (30 of 1/30 s) sums a hair short of 1.0 in floating point.
  constexpr double kSecond = 1.0 - 1e-6;
  int n = 0;
  for (int i = 0; i < count_; ++i)
    if (now - onsets_[static_cast<std::size_t>(i)] < kSecond) ++n;
  return n;
}

bool FlashLimiter::Allow(double now) {
  if (Recent(now) >= kMaxPerSecond) return false;
  // The oldest onset is the one to forget: it is a second old or more.
  std::size_t oldest = 0;
  if (count_ < kMaxPerSecond) {
    oldest = static_cast<std::size_t>(count_++);
  } else {
    for (std::size_t i = 1; i < onsets_.size(); ++i)
      if (onsets_[i] < onsets_[oldest]) oldest = i;
  }
  onsets_[oldest] = now;
  return true;
}

FlashLimiter& FlashLimiter::Shared() {
  static FlashLimiter limiter;
  return limiter;
}

bool FlashLimiter::AllowNow() { return !on || Shared().Allow(Time::UnscaledNow()); }

}  // namespace pr
