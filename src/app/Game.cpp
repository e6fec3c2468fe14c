#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "app/ReplayLoop.h"
#include "app/ReplaySession.h"
#include "app/ReplayWatch.h"
#include "app/Report.h"
#include "app/ReportTexts.h"
#include "app/RoadReport.h"
#include "app/RunReport.h"
#include "app/Systems.h"
#include "bot/AutoplaySystem.h"
#include "core/DevMode.h"
#include "meta/AccessSettings.h"
#include "core/PreLoad.h"
#include "core/ReplayRequest.h"
#include "platform/device/ReducedMotion.h"
#include "platform/device/Device.h"
#include "platform/device/MessageText.h"
#include "platform/math/Random.h"
#include "platform/replay/KeptReplays.h"
#include "platform/scene/Engine.h"
#include "platform/services/Advertising.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/time/FramePacer.h"
#include "scenes/Scenes.h"
#include "scenes/dev/DevScenes.h"

namespace pr::app {
namespace {

constexpr int kUsageError = 2;
constexpr int kEnvironmentError = 1;
constexpr const char* kHeadlessClockStart = "2026-01-01 12:00:00";

std::string SceneNames(const std::vector<SceneEntry>& list) {
  std::string names;
  for (const auto& e : list) names += (names.empty() ? "" : ", ") + e.name;
  return names;
}

bool PrepareDirectories(const Options& options) {
  Paths::SetDataDir(options.dataDir.empty() ? Paths::DefaultDataDir() : std::filesystem::path(options.dataDir));
  Paths::SetCacheDir(options.cacheDir.empty() ? Paths::DefaultCacheDir() : std::filesystem::path(options.cacheDir));
  for (const auto& [what, dir] : {std::pair{"data", Paths::DataDir()}, std::pair{"cache", Paths::CacheDir()}}) {
    std::string why;
    if (!Paths::PrepareWritableDir(dir, &why)) {
      std::fprintf(stderr, "pitchrun: cannot use the %s directory %s: %s\n", what, Printable(dir.string()).c_str(),
                   why.c_str());
      return false;
    }
  }
  return true;
}

// Before the store opens: two copies on one store would each take the other's writes for damage.
bool LockDataDir(DataDirLock& lock) {
  std::string dir = Printable(Paths::DataDir().string());
  std::string why;
  switch (lock.Acquire(Paths::DataDir(), &why)) {
    case DataDirLock::Result::Held: return true;
    case DataDirLock::Result::InUse:
      std::fprintf(stderr,
                   "pitchrun: the game is already running with the data directory %s%s; close that copy first, or "
                   "give this one another --data-dir\n",
                   dir.c_str(), why.empty() ? "" : (" (" + why + ")").c_str());
      return false;
    case DataDirLock::Result::Failed:
      std::fprintf(stderr, "pitchrun: cannot lock the data directory %s: %s\n", dir.c_str(), why.c_str());
      return false;
  }
  return false;
}

/// The assists of --assist, saved as the accessibility page would save them.
void ApplyAssists(const std::vector<std::string>& assists) {
  for (const std::string& a : assists) {
    if (a == "captions") AccessSettings::SetCaptions(true);
    if (a == "calm") AccessSettings::SetCalmEffects(true);
    if (a == "palette") AccessSettings::SetColourSafePalette(true);
    if (a.rfind("speed", 0) == 0) AccessSettings::SetGameSpeed(std::stoi(a.substr(5)));
    if (a.rfind("hold", 0) == 0) {
      AccessSettings::SetHoldToBreakFree(true);
      const int rate = a.size() > 4 ? std::stoi(a.substr(4)) : AccessSettings::HoldTapRate();
      while (AccessSettings::HoldTapRate() != rate) AccessSettings::NextHoldTapRate();
    }
  }
}

bool OpenSavedState() {
  std::filesystem::path file = Paths::DataDir() / "prefs.db";
  std::string name = Printable(file.string());
  std::string why;
  std::filesystem::path movedTo;
  Prefs::OpenResult result = Prefs::Open(file, &why, &movedTo);
  why = Printable(why, 200);
  switch (result) {
    case Prefs::OpenResult::Opened: return true;
    case Prefs::OpenResult::ReadOnly:
      std::fprintf(stderr, "pitchrun: progress will not be kept: %s: %s; playing on\n", name.c_str(), why.c_str());
      return true;
    case Prefs::OpenResult::Recovered:
      std::fprintf(stderr, "pitchrun: saved progress in %s was damaged (%s); moved it to %s and started afresh\n",
                   name.c_str(), why.c_str(), Printable(movedTo.string()).c_str());
      return true;
    case Prefs::OpenResult::Failed:
      std::fprintf(stderr, "pitchrun: cannot open saved progress %s (left as it was): %s, then start the game again\n",
                   name.c_str(), why.c_str());
      return false;
  }
  return false;
}

void ApplyDeviceFacts(const Options& options) {
  LocaleFacts env = EnvironmentLocale();
  Device::SetRegion(options.region.value_or(env.region));
  Device::SetSystemLanguage(options.systemLanguage.value_or(env.language));
  Device::SetVerbose(options.verbose);
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool ShouldStop(const Engine& engine, const Options& options, const Clock& clock) {
  if (engine.quitRequested()) return true;
  if (options.frames && engine.frameCount() >= *options.frames) return true;
  if (options.seconds && clock.unscaledNow >= *options.seconds - 1e-9) return true;
  return false;
}

/// A window's frame rate: --fps, else what the game set, else (before it sets one) the rate
/// that keeps an idle loop from spinning.
int WindowFrameRate(const Options& options) {
  constexpr int kUntilTheGameSetsOne = 60;
  if (options.fps) return *options.fps;
  int game = Device::TargetFrameRate();
  return game > 0 ? game : kUntilTheGameSetsOne;
}

/// The record --replay names, checked before anything starts: false (said on stderr) when it
/// cannot be played here.
bool ReadCommandLineReplay(Options& options, std::optional<ReplayRecord>& replay) {
  if (options.autoplay || !options.input.empty() || !options.scene.empty()) {
    std::fprintf(stderr, "pitchrun: --replay plays a recorded run on its own: leave out --autoplay, --input and --scene\n");
    return false;
  }
  ReplayRead read = LoadReplay(options.replay, PITCHRUN_VERSION);
  if (!read.record) {
    std::fprintf(stderr, "pitchrun: cannot play the replay %s: %s\n", Quoted(options.replay).c_str(), read.error.c_str());
    return false;
  }
  // What is in view steers the game, and a window works it out otherwise than the headless run.
  if (read.record->headless != options.headless) {
    std::fprintf(stderr, "pitchrun: cannot play the replay %s: it was recorded %s; play it %s\n",
                 Quoted(options.replay).c_str(), read.record->headless ? "headless" : "in a window",
                 read.record->headless ? "with --headless" : "without --headless");
    return false;
  }
  replay = std::move(read.record);
  // The camera and the controls fit the window: the replay's is the recorded one's size.
  if (replay->screenWidth >= 64 && replay->screenHeight >= 64) {
    options.windowWidth = replay->screenWidth;
    options.windowHeight = replay->screenHeight;
  }
  return true;
}

/// A replay on the command line plays on a store in memory, filled from its record, so watching
/// saves nothing.
void OpenReplayState(const ReplayRecord& record) {
  Prefs::OpenInMemory();
  RestoreSavedKeys(record.prefs);
  Device::SetRegion(record.region);
  Device::SetSystemLanguage(record.language);
}

// Headless frames are fixed and follow each other at once; a window's are paced in real time.
void RunLoop(Engine& engine, const Options& options, ReplaySession& recorder) {
  std::unique_ptr<PacingClock> realTime = PacingClock::System();
  FramePacer pacer(*realTime);
  pacer.NextFrame();
  while (!ShouldStop(engine, options, engine.clock())) {
    float frame = Time::kHeadlessFrameTime;
    if (!options.headless) {
      pacer.SetTargetRate(WindowFrameRate(options));
      frame = static_cast<float>(pacer.NextFrame());
    }
    engine.RunFrame(frame);
    recorder.AfterFrame();
    if (ReplayRequest::pending != ReplayRequest::Which::None)
      WatchKept(engine, options, recorder, std::exchange(ReplayRequest::pending, ReplayRequest::Which::None),
                OpenSavedState);
  }
  recorder.Finish();
}

}  // namespace

int Main(const std::vector<std::string>& args) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pitchrun: %s\n", parsed.error.c_str());
    return kUsageError;
  }
  Options& options = parsed.options;
  if (options.help) {
    std::cout << HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "pitchrun " << PITCHRUN_VERSION << "\n";
    return 0;
  }
  std::optional<ReplayRecord> replay;
  if (!options.replay.empty() && !ReadCommandLineReplay(options, replay)) return kUsageError;
  std::vector<SceneEntry> buildList = scenes::BuildList();
  if (!options.scene.empty()) {
    bool known = false;
    for (std::size_t i = 1; i < buildList.size(); ++i) known = known || buildList[i].name == options.scene;
    // A demonstration joins the list only when it is asked for by name.
    const std::vector<SceneEntry> demos = scenes::DevScenes();
    for (const SceneEntry& demo : demos)
      if (!known && demo.name == options.scene) {
        buildList.push_back(demo);
        known = true;
      }
    if (!known) {
      std::vector<SceneEntry> named(buildList.begin() + 1, buildList.end());
      named.insert(named.end(), demos.begin(), demos.end());
      std::fprintf(stderr, "pitchrun: unknown scene %s; the scenes are: %s\n", Quoted(options.scene).c_str(),
                   SceneNames(named).c_str());
      return kUsageError;
    }
  }

  DataDirLock lock;
  if (!PrepareDirectories(options)) return kEnvironmentError;
  if (!replay && (!LockDataDir(lock) || !OpenSavedState())) return kEnvironmentError;
  if (!options.resources.empty()) Resources::SetRoots({options.resources});
  ApplyDeviceFacts(options);
  if (replay) OpenReplayState(*replay);
  Random::Seed(replay ? replay->seed : options.seed.value_or(ClockSeed()));
  PreLoad::sceneOverride = replay ? kRecordedScene : options.scene;
  DevMode::on = replay ? replay->dev : options.dev;
  // A replay's assists are in its saved keys.
  if (!replay) ApplyAssists(options.assists);
  // Saved now; the boot scene shows the interface at it. A replay keeps its own saved state.
  if (!replay && options.textSize) AccessSettings::SetTextSize(options.textSize);
  // In a window the desktop may ask for reduced motion; its answer comes while the game starts.
  if (!options.headless) ReducedMotion::AskDesktop();
  Advertising::SetAvailable(!options.noAds);
  AddRunReport();
  AddTextsReport();

  int status = 0;
  {
    Engine engine;
    std::string why;
    SetupFailure failure = SetupFailure::Environment;
    if (!InstallSystems(engine, options, &why, &failure)) {
      // A script error reads FILE:LINE: what, as compilers write it.
      std::fprintf(stderr, failure == SetupFailure::Usage ? "%s\n" : "pitchrun: %s\n", why.c_str());
      Prefs::Close();
      return failure == SetupFailure::Usage ? kUsageError : kEnvironmentError;
    }
    // Set once the engine's clock runs, so the local clock runs on with game time from here.
    // Headless, a seeded run repeats exactly: its clock starts at a fixed time unless told.
    if (options.clock) LocalClock::StartAt(*options.clock);
    else if (options.headless) LocalClock::StartAt(*LocalClock::Parse(kHeadlessClockStart));
    else LocalClock::StartAtSystemTime();
    // Without a scene named the bot plays the whole road from the boot scene.
    if (options.autoplay) bot::InstallAutoplay(engine, options.headless, {options.scene.empty(), options.runs});
    InstallRoadReport(engine);
    engine.SetBuildList(std::move(buildList));
    engine.LoadSceneNow(0);
    if (replay) {
      ReplaySession& session = ReplaySession::Play(engine, std::move(*replay));
      if (!RunReplayLoop(engine, options, session)) {
        SayMismatch(options.replay, session);
        status = kEnvironmentError;
      }
    } else {
      ReplaySession& recorder = ReplaySession::Record(engine, [](ReplayRecord&& record) { KeepReplay(record); });
      RunLoop(engine, options, recorder);
    }

    if (!options.report.empty()) {
      ReportFacts facts{engine.scene().name(), engine.frameCount(), engine.clock().unscaledNow};
      std::string error;
      if (!Files::WriteText(options.report, BuildReport(facts), &error)) {
        std::fprintf(stderr, "pitchrun: cannot write the report: %s\n", Printable(error, 200).c_str());
        status = kEnvironmentError;
      }
    }
  }
  Prefs::Close();
  return status;
}

}  // namespace pr::app
