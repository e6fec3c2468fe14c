#pragma once
// What the device reports (region, system language), what the game asks of it (frame rate,
// vibration, quit), and the debug log.
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Device {
 public:
  /// Two-letter region code, upper case ("RU"), or empty when unknown.
  static const std::string& Region();
  static void SetRegion(std::string region);
  /// System language by name ("English", "Russian"), or "Unknown".
  static const std::string& SystemLanguage();
  static void SetSystemLanguage(std::string language);

  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  /// One short vibration (a gamepad rumble where there is one).
  static void Vibrate();
  static int VibrationCount();
  /// Called on each vibration by whoever can rumble (the input system).
  static void SetVibrationHandler(void (*handler)());

  /// Asks the engine to stop after this frame.
  static void Quit();

  /// A development line: kept in memory, and printed to stderr when verbose.
  static void DebugLog(std::string_view line);
  static void SetVerbose(bool verbose);
  static const std::vector<std::string>& RecentDebugLines();
};

/// Region and language named by a POSIX locale such as "ru_RU.UTF-8".
struct LocaleFacts {
  std::string region;    // "RU", or empty
  std::string language;  // "Russian", or "Unknown"
};
LocaleFacts ParseLocale(std::string_view locale);
/// The locale of the environment: LC_ALL, then LC_MESSAGES, then LANG.
LocaleFacts EnvironmentLocale();
/// Language name for a two-letter code ("ru" → "Russian"), "Unknown" for others.
std::string LanguageName(std::string_view code);

}  // namespace pr
