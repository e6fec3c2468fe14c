/*
 * Plays a kept replay inside the running game and then puts the game back where it was. WatchKept
 * works in a strict order: close the running record, load and check the replay, copy live state,
 * swap the saved store for one in memory, run the replay loop, then put the state back and load
 * the scene to return to. Kept holds copies of static values, while the clocks, generator and
 * device facts are copied by hand. A replay that is refused is turned away before any of that
 * state has been replaced.
 */
#include "app/ReplayWatch.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/replay/KeptReplays.h"
#include "app/ReplayLoop.h"
#include "core/Achievements.h"
#include "core/BonusCounts.h"
#include "core/DevMode.h"
#include "core/PointCounter.h"
#include "core/PreLoad.h"
#include "core/RunFeeds.h"
#include "meta/AccessSettings.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "platform/device/Device.h"
#include "platform/device/MessageText.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"

namespace pr::app {
namespace {

/// Copies of live values, each put back by PutBack.
class Kept {
 public:
  // The closure holds a reference to live and its own copy, so live must outlast this object.
  // PutBack moves the copies out and is good for one call. Nothing is restored on destruction, so
  // the caller must reach PutBack.
  template <class T>
  void Keep(T& live) {
    restores_.push_back([&live, copy = live]() mutable { live = std::move(copy); });
  }
  void PutBack() {
    for (auto& restore : restores_) restore();
  }

 private:
  std::vector<std::function<void()>> restores_;
};

/// What a match leaves behind it in the process: the live game reads it after the run (the
/// gallery's pending stars, the menu's ledger, the report), so a watched match must not replace it.
void KeepWhatAMatchLeaves(Kept& k) {
  // Must be taken before the replay starts, since BeginPlaying already overwrites the boosters and
  // DevMode::on. A static that a match changes and the live game reads later belongs in this list.
  k.Keep(PreLoad::achives);
  k.Keep(PreLoad::newAchive);
  k.Keep(UIMainMenu::photo);
  k.Keep(UIMainMenu::energy);
  k.Keep(UIMainMenu::speed);
  k.Keep(UIMainMenu::coat);
  k.Keep(DevMode::on);
  k.Keep(EnemyCount::runTime);
  k.Keep(EnemyCount::runOver);
  k.Keep(PrisonBar::lastPayout);
  k.Keep(PrisonBar::paid);
  k.Keep(PrisonBar::revealed);
  k.Keep(BonusCounts::appeared);
  k.Keep(BonusCounts::picked);
  k.Keep(LevelStart::stages);
  k.Keep(LevelStart::phases);
  k.Keep(achievements::raisedThisRun);
  k.Keep(RunFeeds::comments);
  k.Keep(RunFeeds::madness);
  // Looping over pointers lets Keep(*v) refer to the static itself, not to a loop variable that is
  // gone when PutBack runs.
  for (int* v : {&PointCounter::stars, &PointCounter::kills, &PointCounter::goals, &PointCounter::cones,
                 &PointCounter::bonusMoney, &PointCounter::madnessMoney, &PointCounter::maxMadnessMoney,
                 &PointCounter::game_stage, &PointCounter::conesMaddness, &PointCounter::killsMaddness,
                 &PointCounter::speedXMax, &PointCounter::danceTime, &PointCounter::health_bonus,
                 &PointCounter::speed_bonus, &PointCounter::fireworks, &PointCounter::scr1, &PointCounter::scr2,
                 &PointCounter::dancePoints, &PointCounter::flagPoints})
    k.Keep(*v);
  for (bool* v : {&PointCounter::new_achiv, &PointCounter::madness, &PointCounter::goalL, &PointCounter::goalR,
                  &PointCounter::LWithFlag, &PointCounter::RWithFlag, &PointCounter::madnessX5,
                  &PointCounter::magicMadness, &PointCounter::goalFromCenter})
    k.Keep(*v);
  k.Keep(PointCounter::flagtime);
  k.Keep(PointCounter::bonusMoneyValues);
}

}  // namespace

void SayMismatch(const std::string& file, const ReplaySession& session) {
  std::fprintf(stderr, "pitchrun: the replay %s no longer matches this game after %s (frame %u): stopped there\n",
               Quoted(file).c_str(), ReplayClock(session.playedSeconds()).c_str(),
               static_cast<unsigned>(session.playedFrames()));
}

void WatchKept(Engine& engine, const Options& options, ReplaySession& session, ReplayRequest::Which which,
               const std::function<bool()>& reopenSaved) {
  session.Finish();  // the run on screen keeps its replay first
  const std::filesystem::path file = which == ReplayRequest::Which::Best ? BestReplayFile() : LastReplayFile();
  ReplayRead read = LoadReplay(file, GameVersion());
  if (read.record && read.record->headless != options.headless) {
    read.error = read.record->headless ? "it was recorded headless" : "it was recorded in a window";
    read.record.reset();
  }
  if (!read.record) {
    ReplayRequest::notice = read.error;
    std::fprintf(stderr, "pitchrun: cannot play the replay %s: %s\n", Quoted(file.string()).c_str(), read.error.c_str());
    return;
  }
  ReplayRequest::notice.clear();
  // Copied before the match runs, so nothing it does to ReplayRequest can change where the watcher
  // returns.
  const std::string back = ReplayRequest::back;
  Kept kept;
  KeepWhatAMatchLeaves(kept);
  const Clock clock = engine.clock();
  const std::string randomState = Random::State();
  const LocalClock::Anchor localClock = LocalClock::CurrentAnchor();
  const std::string region = Device::Region(), language = Device::SystemLanguage();

  // The disk store is closed before the session plays, because BeginPlaying deletes every saved
  // key and writes the record's.
  Prefs::Close();
  Prefs::OpenInMemory();
  // Set before LoadScene, so that the building of the scene finds the session in playing mode;
  // otherwise this match would be recorded.
  session.Watch(std::move(*read.record));
  engine.LoadScene(kRecordedScene);
  // The message reads the played time and frame, which StopWatching resets, so it has to be
  // printed first.
  if (!RunReplayLoop(engine, options, session)) SayMismatch(file.string(), session);
  session.StopWatching();
  Prefs::Close();
  // The watched results heard the same request in their last frame: it is the record's, not the watcher's.
  ReplayRequest::pending = ReplayRequest::Which::None;

  kept.PutBack();
  engine.clock() = clock;
  Random::SetState(randomState);
  LocalClock::SetAnchor(localClock);
  Device::SetRegion(region);
  Device::SetSystemLanguage(language);
  if (!reopenSaved()) {
    engine.RequestQuit();
    return;
  }
  // The replay left the record's bindings applied; with the saved store open again, this brings
  // back the player's own.
  AccessSettings::ApplyControls();
  engine.LoadScene(back);
}

}  // namespace pr::app
