#pragma once
// Every match is recorded; a recorded one plays back exactly.
//
// Recording starts when the match scene is about to be built: what the match starts from (the
// random generator, the clock, the saved keys, the device's facts, the boosters and the hat) goes
// into the record, then each frame's real duration, every input event as it reaches the game's
// reading, and a checksum of the world every kCheckEvery frames. The record is handed on when
// the match scene goes or the program closes.
//
// Playing back, the next match built starts from the record's state instead, and each frame is
// given its recorded duration and fed its recorded input; the game's own sources (devices,
// script, bot) no longer reach it. The first checksum that differs stops the replay.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/replay/ReplayFile.h"
#include "platform/scene/Subsystem.h"

namespace pr {
class Engine;
class InputSystem;
}  // namespace pr

namespace pr::app {

/// The scene that is recorded.
inline constexpr const char* kRecordedScene = "FootballLvl";
/// Frames between checksums (three seconds at the game's 30 frames a second).
inline constexpr std::uint32_t kCheckEvery = 90;

/// The running game's version, which a replay must have been recorded by.
const char* GameVersion();
/// The run's income, by which the best replay is kept.
std::int64_t RunIncome();
/// Replaces every saved key with `entries` (a replay's store lives in memory).
void RestoreSavedKeys(const std::vector<Prefs::Entry>& entries);

class ReplaySession : public Subsystem {
 public:
  using Finished = std::function<void(ReplayRecord&&)>;
  /// Records every match of `engine`; `finished` hears each record when its match ends.
  static ReplaySession& Record(Engine& engine, Finished finished);
  /// Plays `record` back in the next match `engine` builds.
  static ReplaySession& Play(Engine& engine, ReplayRecord record);

  void SceneBuilding(const std::string& name) override;
  void SceneUnloading() override;

  /// From recording: the next match built plays `record` back instead. StopWatching goes back to
  /// recording the matches that follow.
  void Watch(ReplayRecord record);
  void StopWatching();
  bool watching() const { return mode_ == Mode::Playing; }

  /// The loop calls this after every frame.
  void AfterFrame();
  /// Ends the record of a match still running (the program is closing).
  void Finish();

  // --- Playing back ----------------------------------------------------------------------------
  /// Real seconds for the next frame: the recorded one once the match runs, else the headless one.
  float NextFrameTime() const;
  /// The replayed match is running (its scene was built).
  bool started() const { return started_; }
  /// Every recorded frame has run, or a checksum differed.
  bool over() const;
  /// A checksum differed: the frame after which it did.
  std::optional<std::uint32_t> mismatchFrame() const { return mismatch_; }
  std::uint32_t playedFrames() const { return frame_; }
  std::uint32_t recordedFrames() const { return static_cast<std::uint32_t>(record_.frameTimes.size()); }
  /// Seconds of real time replayed so far, and in all.
  double playedSeconds() const;
  double recordedSeconds() const;
  const ReplayRecord& record() const { return record_; }

 private:
  enum class Mode { Recording, Playing };
  ReplaySession(Engine& engine, Mode mode) : engine_(engine), mode_(mode) {}
  void BeginRecording();
  void BeginPlaying();
  void Feed(std::deque<InputEvent>& queue);
  InputSystem* Input() const;

  Engine& engine_;
  Mode mode_;
  bool started_ = false;
  bool justStarted_ = false;  // the frame that built the match is still running
  ReplayRecord record_;
  Finished finished_;
  std::uint32_t frame_ = 0;      // recorded frames run so far
  std::size_t nextEvent_ = 0;    // playing: the next event to feed
  std::size_t nextCheck_ = 0;    // playing: the next checksum to compare
  std::optional<std::uint32_t> mismatch_;
};

}  // namespace pr::app
