#pragma once
// A recorded run on disk: what the match started from (the generator's state, the clock, the
// saved keys, the device's facts, the boosters and the hat), every frame's real duration, every
// input event with the frame whose reading it joined, and a checksum of the world every few
// seconds.
//
// The file is untrusted: Decode checks every size against what is left before reading it, caps
// every count, and refuses a foreign, damaged, truncated or oversized file, or one of another
// format or game version, with one line saying which.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"

namespace pr {

struct ReplayEvent {
  std::uint32_t frame = 0;  // 0: queued before the first recorded frame; n: read in recorded frame n
  InputEvent event;
};

/// A checksum of the world after recorded frame `frame` (1-based) ran.
struct ReplayCheck {
  std::uint32_t frame = 0;
  std::uint64_t hash = 0;
};

struct ReplayRecord {
  std::string gameVersion;
  std::uint64_t seed = 0;       // the run's --seed or clock seed, for the reader's information
  std::string randomState;      // the generator's state when the match was built
  Clock clock;                  // the engine's clock at that moment
  bool headless = false;        // recorded without a window: it plays back only so (and a window's only in one)
  int screenWidth = 0, screenHeight = 0;  // the window's pixels: the camera and controls fit them
  std::string region;
  std::string language;
  std::uint8_t boosters = 0;    // kPhoto | kEnergy | kSpeed | kCoat
  std::string hat;              // the worn hat's index, as saved
  bool dev = false;             // --dev's aids were on
  std::int64_t localTime = 0;   // the local clock read this (seconds, local calendar) …
  double localTimeAt = 0;       // … at this unscaled game time
  std::vector<Prefs::Entry> prefs;  // every saved key as the match found it
  std::int64_t income = 0;      // the run's income, to keep the best run
  std::vector<InputEvent> held;     // what the devices held when the match was built
  InputDevice lastDevice = InputDevice::Keyboard;  // the device used last then
  std::vector<float> frameTimes;    // real seconds of each recorded frame
  std::vector<ReplayEvent> events;  // in frame order
  std::vector<ReplayCheck> checks;  // in frame order

  static constexpr std::uint8_t kPhoto = 1, kEnergy = 2, kSpeed = 4, kCoat = 8;
};

/// Limits a reader holds a file to (a five-minute run takes a few tens of kilobytes).
inline constexpr std::size_t kMaxReplayBytes = std::size_t{8} << 20;
/// The largest record a file may unpack to.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{32} << 20;
inline constexpr std::uint32_t kMaxReplayFrames = 30u * 60 * 60 * 4;  // four hours at 30 frames a second

struct ReplayRead {
  std::optional<ReplayRecord> record;
  std::string error;  // why the file was refused (one line, no file name), or empty
};

/// The bytes of a file: a header, the record packed with zlib, and a hash of the packed bytes.
std::string EncodeReplay(const ReplayRecord& record);
/// Reads a file's bytes; `gameVersion` is the running game's, and a record of another is refused.
ReplayRead DecodeReplay(std::string_view bytes, std::string_view gameVersion);
/// The record as it is before packing, and reading it back (what DecodeReplay does once the file
/// has unpacked).
std::string EncodeReplayRecord(const ReplayRecord& record);
ReplayRead DecodeReplayRecord(std::string_view record, std::string_view gameVersion);
/// Reads a file: only a regular file of at most kMaxReplayBytes is read at all.
ReplayRead LoadReplay(const std::filesystem::path& file, std::string_view gameVersion);
/// Writes under a temporary name beside `file`, then renames it over `file`, so a reader never
/// sees half a record. False with `error` when it could not.
bool SaveReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string* error = nullptr);

}  // namespace pr
