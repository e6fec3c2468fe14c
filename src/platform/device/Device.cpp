/*
 * Keeps the process-wide device facts and requests in one static state that the Device functions
 * read and write. Nothing here detects the region or language by itself: the locale functions only
 * return what they parsed, and a caller has to hand it to the setters. Vibration goes out through
 * a registered handler, and quitting goes to the current engine if there is one.
 */
#include "platform/device/Device.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/scene/Engine.h"

namespace pr {
namespace {
struct DeviceState {
  std::string region;
  std::string language = "Unknown";
  int targetFrameRate = -1;
  int vibrations = 0;
  void (*vibrate)() = nullptr;
  bool verbose = false;
  std::vector<std::string> debugLines;
};
// Built on first use, so callers running during static initialisation still find it constructed.
// The getters return references into it, which show later changes.
DeviceState& State() {
  static DeviceState s;
  return s;
}
constexpr std::size_t kDebugLinesKept = 200;
}  // namespace

const std::string& Device::Region() { return State().region; }
void Device::SetRegion(std::string region) { State().region = std::move(region); }
const std::string& Device::SystemLanguage() { return State().language; }
void Device::SetSystemLanguage(std::string language) { State().language = std::move(language); }
void Device::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Device::TargetFrameRate() { return State().targetFrameRate; }

void Device::Vibrate() {
  // Counted before the handler is looked up, so the count also rises where nothing can rumble.
  ++State().vibrations;
  if (State().vibrate) State().vibrate();
}
int Device::VibrationCount() { return State().vibrations; }
void Device::SetVibrationHandler(void (*handler)()) { State().vibrate = handler; }

void Device::Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Device::DebugLog(std::string_view line) {
  auto& lines = State().debugLines;
  // Drops the oldest line once 200 are held, so the list stays in order of arrival.
  if (lines.size() >= kDebugLinesKept) lines.erase(lines.begin());
  lines.emplace_back(line);
  // A string_view need not end in a zero byte, hence the explicit length.
  if (State().verbose) std::fprintf(stderr, "[debug] %.*s\n", static_cast<int>(line.size()), line.data());
}
void Device::SetVerbose(bool verbose) { State().verbose = verbose; }
const std::vector<std::string>& Device::RecentDebugLines() { return State().debugLines; }

std::string LanguageName(std::string_view code) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"}, {"ru", "Russian"}, {"de", "German"},    {"fr", "French"}, {"es", "Spanish"},
      {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"pl", "Polish"},
      {"tr", "Turkish"}, {"nl", "Dutch"},  {"ja", "Japanese"},  {"zh", "Chinese"}, {"ko", "Korean"}};
  std::string lower;
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [c, name] : kNames)
    if (lower == c) return name;
  return "Unknown";
}

// "ru_RU.UTF-8" is cut to "ru_RU", then gives "Russian" and "RU". The two halves are judged
// separately: "sv_SE" yields region "SE" with language "Unknown", and "en_001" yields "English"
// with no region.
LocaleFacts ParseLocale(std::string_view locale) {
  LocaleFacts facts{"", "Unknown"};
  // language[_REGION][.codeset][@modifier]
  std::size_t cut = locale.find_first_of(".@");
  std::string_view name = locale.substr(0, cut);
  if (name.empty() || name == "C" || name == "POSIX") return facts;
  std::size_t underscore = name.find('_');
  facts.language = LanguageName(name.substr(0, underscore));
  if (underscore != std::string_view::npos) {
    std::string_view region = name.substr(underscore + 1);
    if (region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
        std::isalpha(static_cast<unsigned char>(region[1]))) {
      for (char c : region) facts.region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return facts;
}

LocaleFacts EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, but the first non-empty one decides: LC_ALL=C ends the
    // search with "Unknown" even if LANG names a language.
    if (value && *value) return ParseLocale(value);
  }
  return {"", "Unknown"};
}

}  // namespace pr
