#pragma once
// With calmer effects on, fewer than three big flashes a second: every effect that can light up
// a quarter of the screen or more asks here before its flash starts. The limiter counts the
// onsets it allowed in the last second of real time (slow motion does not stretch a second) and
// refuses more; a refused effect softens itself or skips its flash. With calmer effects off,
// every flash is allowed and nothing is counted.
#include <array>

namespace pr {

class FlashLimiter {
 public:
  /// Onsets allowed in any one second.
  static constexpr int kMaxPerSecond = 2;

  /// A flash wants to start at `now` (real seconds): true when it may, and then it is counted.
  bool Allow(double now);
  /// Onsets allowed in the second up to `now`.
  int Recent(double now) const;
  void Clear() { count_ = 0; }

  /// The game's own limiter: on while calmer effects are, on the engine's real time.
  static bool on;
  static bool AllowNow();
  static FlashLimiter& Shared();

 private:
  std::array<double, kMaxPerSecond> onsets_{};
  int count_ = 0;
};

}  // namespace pr
