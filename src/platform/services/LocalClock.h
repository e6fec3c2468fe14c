#pragma once
// The local date and time, read through the platform so tests and headless runs can set it. It
// starts at the system's local time (or where it is set) and runs on with unscaled game time, so
// a headless run that sets it sees the same times every time.
#include <optional>
#include <string>
#include <string_view>

namespace pr {

/// A local date and time as seconds since 1970-01-01 00:00:00 of the local calendar (no zone).
using LocalSeconds = long long;

class LocalClock {
 public:
  /// Now, local time, to the second.
  static LocalSeconds Now();
  /// From here on the clock reads `start` at the current game time and runs on with game time.
  static void StartAt(LocalSeconds start);
  /// Back to the system's local time, running on with game time.
  static void StartAtSystemTime();
  /// Where the clock was set: it read `local` at unscaled game time `gameTime`. A replay sets
  /// it back so the recorded run's dates come again to the second.
  struct Anchor {
    LocalSeconds local = 0;
    double gameTime = 0;
  };
  static Anchor CurrentAnchor();
  static void SetAnchor(Anchor anchor);

  /// "YYYY-MM-DD HH:MM:SS".
  static std::string Format(LocalSeconds time);
  /// The inverse of Format; nothing for any other text or an impossible date.
  static std::optional<LocalSeconds> Parse(std::string_view text);

  static constexpr LocalSeconds kHour = 3600;
};

}  // namespace pr
