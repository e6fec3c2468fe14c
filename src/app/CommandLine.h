#pragma once
// The command line: what it accepts, and parsing it into Options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pr::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string dataDir;
  std::string cacheDir;
  std::string resources;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> region;
  std::optional<std::string> systemLanguage;
  std::string scene;
  std::string report;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::optional<int> fps;  // a window's frame rate instead of the game's own
  bool fullscreen = false;
  std::string screenshot;
  std::optional<double> screenshotAt;  // seconds of real time; the first frame without it
  std::string input;
  bool mute = false;
  bool autoplay = false;
  std::string replay;  // a recorded run to play back
  bool verbose = false;
  bool dev = false;
  // The main menu's outside world: the local clock's start (local seconds), no sponsor reel, and
  // how many finished runs an autoplayed road lasts.
  std::optional<long long> clock;
  bool noAds = false;
  /// --assist: the accessibility assists a run is played with ("speed90", "hold", ...).
  std::vector<std::string> assists;
  /// --text-size: the text and interface size in percent, saved as the settings would (0: as saved).
  int textSize = 0;
  std::optional<long long> runs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

/// Parses argv (without checking scene names, which need the build list).
ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The --help text, one line per option.
std::string HelpText();

}  // namespace pr::app
