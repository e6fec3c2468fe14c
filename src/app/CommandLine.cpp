/*
 * Turns the program's arguments into an Options value and writes the help text, both from one
 * table, so an option added there is parsed and documented together. Each table row carries a
 * function that checks its value, stores it in Options and answers with an error text or an empty
 * string. Parsing walks the arguments from left to right, hands each value to its row and stops at
 * the first error. Rules that span two options are checked after the walk, so the order in which
 * they were given does not matter.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/device/MessageText.h"
#include "platform/services/LocalClock.h"

namespace pr::app {
namespace {

// One row of the table. Whether value is null decides three things: if the parser takes a value
// for the option, if NAME=VALUE is refused, and if the help shows a placeholder after the name. A
// flag's apply receives an empty string, which it ignores.
struct OptionSpec {
  const char* name;
  const char* value;  // null for a flag
  const char* help;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error, or ""
};

// Succeeds only when the whole text is one number that fits T. std::from_chars ignores the locale,
// so the decimal mark is a point everywhere, and it skips no leading spaces and takes no plus
// sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The second test refuses trailing characters: for "30x" the conversion itself succeeds with 30,
  // but ptr stops at the x, short of end. A value too large for T is caught by the first test.
  return ec == std::errc() && ptr == end;
}

// Zero passes: --frames 0 makes RunLoop stop before its first frame. The sign is tested here
// because a signed type parses "-5" without complaint.
std::string NeedPositiveInt(const std::string& name, const std::string& v, long long& out) {
  if (!ParseNumber(v, out) || out < 0) return name + " takes a whole number of 0 or more, for example " + name + " 300";
  return "";
}

std::string NeedSeconds(const std::string& name, const std::string& v, double& out) {
  // std::from_chars reads "inf" and "nan" as valid doubles, so they have to be turned away
  // separately. A NaN would also slip past the test for less than 0, since every such comparison
  // with it is false.
  if (!ParseNumber(v, out) || !std::isfinite(out) || out < 0)
    return name + " takes seconds of 0 or more, for example " + name + " 10.5";
  return "";
}

const std::vector<OptionSpec>& Specs() {
  // Built on the first call and kept until the program ends, so the parser can hold a pointer to a
  // row. The order of the rows is the order of the help text.
  static const std::vector<OptionSpec> specs = {
      {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--version", nullptr, "print the version and exit",
       [](Options& o, const std::string&) { o.version = true; return std::string(); }},
      {"--headless", nullptr, "run without window or sound; every frame is 1/30 s of real time",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) { long long n = 0; auto e = NeedPositiveInt("--frames", v, n); o.frames = n; return e; }},
      {"--seconds", "S", "stop after S seconds of real time (slow motion does not stretch them)",
       [](Options& o, const std::string& v) { double s = 0; auto e = NeedSeconds("--seconds", v, s); o.seconds = s; return e; }},
      {"--data-dir", "DIR", "where saved progress lives (default $XDG_DATA_HOME/pitchrun)",
       [](Options& o, const std::string& v) { o.dataDir = v; return v.empty() ? std::string("--data-dir takes a directory") : std::string(); }},
      {"--cache-dir", "DIR", "where screenshots go (default $XDG_CACHE_HOME/pitchrun)",
       [](Options& o, const std::string& v) { o.cacheDir = v; return v.empty() ? std::string("--cache-dir takes a directory") : std::string(); }},
      {"--resources", "DIR", "read texts and records from DIR",
       [](Options& o, const std::string& v) {
         o.resources = v;
         if (v.empty()) return std::string("--resources takes a directory");
         std::error_code ec;
         // The overload with an error code reports a failed lookup as false instead of throwing,
         // so an unreadable path ends in the same message as a missing one.
         if (!std::filesystem::is_directory(v, ec))
           return "--resources " + Quoted(v) + ": no such folder; give the folder that holds lang/en.xml";
         return std::string();
       }},
      {"--seed", "N", "take every random draw from seed N (default: the clock)",
       [](Options& o, const std::string& v) {
         std::uint64_t s = 0;
         // The unsigned type refuses a minus sign by itself. Seed 0 is a real seed: the optional
         // in Options tells it apart from no seed, in which case Game.cpp draws one from the
         // clock.
         if (!ParseNumber(v, s)) return std::string("--seed takes a whole number of 0 or more, for example --seed 42");
         o.seed = s;
         return std::string();
       }},
      {"--region", "XX", "the device's two-letter region code, for example RU",
       [](Options& o, const std::string& v) {
         // The casts to unsigned char are needed because the character functions are undefined for
         // negative values, which a plain char can hold for bytes outside ASCII.
         if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) || !std::isalpha(static_cast<unsigned char>(v[1])))
           return std::string("--region takes a two-letter region code, for example --region RU");
         // Stored in capitals, so "ru" and "RU" give the same region.
         std::string up;
         for (char c : v) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         o.region = up;
         return std::string();
       }},
      {"--system-language", "NAME", "the device's language, for example Russian or English",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--system-language takes a language name, for example --system-language Russian");
         o.systemLanguage = v;
         return std::string();
       }},
      {"--scene", "NAME", "boot as usual, then load scene NAME instead of routing",
       [](Options& o, const std::string& v) { o.scene = v; return std::string(); }},
      {"--report", "FILE", "at exit, write the scene, frames, real time and saved keys as JSON",
       [](Options& o, const std::string& v) { o.report = v; return v.empty() ? std::string("--report takes a file name") : std::string(); }},
      {"--window", "WxH", "window size in pixels (default 1280x720)",
       [](Options& o, const std::string& v) {
         // Splits at the first small x: "1280x720" gives 1280 and 720. In "1280x720x2" the second
         // part is "720x2", which ParseNumber refuses. The npos test must come first, as the
         // substr calls rely on a found position. Each side must lie from 64 to 16384.
         auto x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
             h < 64 || w > 16384 || h > 16384)
           return std::string("--window takes WIDTHxHEIGHT of at least 64x64, for example --window 1280x720");
         o.windowWidth = w;
         o.windowHeight = h;
         return std::string();
       }},
      {"--fps", "N", "in a window, pace frames at N per second (default: the game's own, 30)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1 || n > 1000) return std::string("--fps takes 1 to 1000 frames per second, for example --fps 60");
         o.fps = n;
         return std::string();
       }},
      {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
       [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }},
      {"--screenshot", "FILE", "write a PNG of the window to FILE (with --at)",
       [](Options& o, const std::string& v) { o.screenshot = v; return v.empty() ? std::string("--screenshot takes a file name") : std::string(); }},
      {"--at", "S", "when to take the --screenshot, in seconds of real time since launch",
       [](Options& o, const std::string& v) { double s = 0; auto e = NeedSeconds("--at", v, s); o.screenshotAt = s; return e; }},
      {"--input", "FILE", "play a script of timed input events (times in real seconds since launch)",
       [](Options& o, const std::string& v) { o.input = v; return v.empty() ? std::string("--input takes a file name") : std::string(); }},
      {"--mute", nullptr, "no sound", [](Options& o, const std::string&) { o.mute = true; return std::string(); }},
      {"--autoplay", nullptr, "a bot plays through the same controls a person uses: the whole road, or the --scene named",
       [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }},
      {"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "start the local clock there (headless default 2026-01-01 12:00:00); it runs on with game time",
       [](Options& o, const std::string& v) {
         std::optional<LocalSeconds> at = LocalClock::Parse(v);
         if (!at) return std::string("--clock takes a local date and time, for example --clock \"2026-12-24 18:30:00\"");
         o.clock = *at;
         return std::string();
       }},
      {"--no-ads", nullptr, "the sponsor reel cannot be shown (the rewarded video fails)",
       [](Options& o, const std::string&) { o.noAds = true; return std::string(); }},
      {"--runs", "N", "with --autoplay, stop after N finished runs",
       [](Options& o, const std::string& v) {
         long long n = 0;
         if (!ParseNumber(v, n) || n < 1) return std::string("--runs takes a whole number of 1 or more, for example --runs 3");
         o.runs = n;
         return std::string();
       }},
      {"--assist", "NAME", "play with an assist on, saved as the settings would (speed90, speed80, speed70, hold, hold4, hold8, captions, calm, palette); repeatable",
       [](Options& o, const std::string& v) {
         static const std::array<std::string_view, 9> kNames = {"speed90", "speed80", "speed70", "hold",   "hold4",
                                                                "hold8",   "captions", "calm",   "palette"};
         // ApplyAssists in Game.cpp later runs std::stoi on what follows "speed" or "hold", for
         // example 90 from "speed90", so a name has to match this list exactly. A new assist needs
         // an entry here and handling there.
         if (std::find(kNames.begin(), kNames.end(), v) == kNames.end())
           return std::string("--assist takes speed90, speed80, speed70, hold, hold4, hold8, captions, calm or palette, for example --assist hold");
         // Appends where other options overwrite, so a repeated --assist adds up.
         o.assists.push_back(v);
         return std::string();
       }},
      {"--replay", "FILE", "play back a recorded run (the data directory keeps replays/last.replay and best.replay)",
       [](Options& o, const std::string& v) { o.replay = v; return v.empty() ? std::string("--replay takes a file name") : std::string(); }},
      {"--text-size", "PERCENT", "text and interface size, saved as the settings would: 100, 125, 150 or 200",
       [](Options& o, const std::string& v) {
         static const std::array<std::string_view, 4> kSizes = {"100", "125", "150", "200"};
         if (std::find(kSizes.begin(), kSizes.end(), v) == kSizes.end())
           return std::string("--text-size takes 100, 125, 150 or 200, for example --text-size 150");
         // Cannot throw, since the text is one of the four sizes above.
         o.textSize = std::stoi(v);
         return std::string();
       }},
      {"--verbose", nullptr, "print the debug log to stderr",
       [](Options& o, const std::string&) { o.verbose = true; return std::string(); }},
      {"--dev", nullptr, "development aids: Space pauses, V clears the pitch, frame times shown",
       [](Options& o, const std::string&) { o.dev = true; return std::string(); }},
  };
  return specs;
}

}  // namespace

// On an error the options read so far stay in the result, so a caller must look at error before
// using them, as Main does.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string inlineValue;
    bool hasInline = false;
    // Only an argument that starts with two dashes is split, and only at its first equals sign:
    // "--report=a=b.json" becomes "--report" with the value "a=b.json".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    const OptionSpec* option = nullptr;
    // Names must match in full; abbreviations are not accepted. The names in the table are unique,
    // so at most one row matches.
    for (const auto& s : Specs())
      if (arg == s.name) option = &s;
    if (!option) {
      result.error = "unknown option " + Quoted(args[i]) + "; see --help for the options";
      return result;
    }
    std::string value;
    if (option->value) {
      // An inline value wins, even an empty one as in "--seed=", which then goes to apply to be
      // judged. Otherwise the next argument is taken whatever it looks like, and advancing i keeps
      // the loop from reading it again as an option.
      if (hasInline) {
        value = inlineValue;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        result.error = std::string(option->name) + " needs a value: " + option->name + " " + option->value;
        return result;
      }
    } else if (hasInline) {
      result.error = std::string(option->name) + " takes no value";
      return result;
    }
    if (std::string error = option->apply(result.options, value); !error.empty()) {
      result.error = error;
      return result;
    }
  }
  // Checked after the loop so that --at may come before --screenshot. The reverse needs no check,
  // as a screenshot without a time is taken on the first frame.
  if (result.options.screenshotAt && result.options.screenshot.empty())
    result.error = "--at says when to take a screenshot: give the file too, for example --screenshot shot.png --at 5";
  return result;
}

std::string HelpText() {
  std::ostringstream out;
  out << "Usage: pitchrun [options]\n\nA pitch invader, a full stadium and sixty stewards.\n\nOptions:\n";
  for (const auto& s : Specs()) {
    std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
    // Pads the left part to 26 columns: "  --seed N" is 10 characters long and gets 16 spaces. A
    // longer one, such as that of --clock, gets a single space; without that case the unsigned
    // subtraction would wrap round to a huge count.
    out << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << s.help << "\n";
  }
  return out.str();
}

}  // namespace pr::app
