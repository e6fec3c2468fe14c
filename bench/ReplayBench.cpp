// Replays. Goals: recording adds under 1 % to a headless autoplay run; a replay of a five-minute
// run is under 100 KB.
//
// AutoplayRun plays one seeded headless match to its end with the bot, with recording (arg 1) and
// without (arg 0); on a noisy machine compare instructions instead, under
// valgrind --tool=callgrind, by the share of ReplaySession and the input tap in a whole run.
// ReplayFileSize records the same match and reports its file's size, with the size a five-minute
// match would take at the same rate (the bot is caught well before five minutes), and a window's
// worst case: five minutes of frame times that all differ and a finger dragged every frame.
// LeaveTheResults presses Continue (arg 0) or Watch replay (arg 1) at the same moment of the same
// seeded match, in a process of its own: the difference in the child's CPU seconds is what
// watching the run from the results costs (about what the run itself cost, headless).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplaySession.h"
#include "app/Setup.h"
#include "bot/AutoplaySystem.h"
#include "core/PreLoad.h"
#include "platform/math/Random.h"
#include "platform/storage/Prefs.h"
#include "scenes/Scenes.h"

namespace {

struct Match {
  long long frames = 0;
  std::size_t replayBytes = 0;
  double seconds = 0;
};

Match PlayMatch(bool record) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(7);
  pr::PreLoad::sceneOverride = "FootballLvl";
  Match match;
  {
    pr::Engine engine;
    pr::app::Options options;
    options.headless = true;
    std::string why;
    pr::app::InstallInterface(engine, options, &why);
    pr::app::InstallRender(engine, options, &why);
    pr::app::InstallSimulation(engine, options);
    pr::bot::InstallAutoplay(engine, true);
    pr::app::ReplaySession* session = nullptr;
    if (record)
      session = &pr::app::ReplaySession::Record(engine, [&](pr::ReplayRecord&& r) {
        match.replayBytes = pr::EncodeReplay(r).size();
        match.seconds = 0;
        for (float t : r.frameTimes) match.seconds += t;
      });
    engine.SetBuildList(pr::scenes::BuildList());
    engine.LoadSceneNow(0);
    while (!engine.quitRequested() && engine.frameCount() < 30 * 600) {
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
      if (session) session->AfterFrame();
    }
    if (session) session->Finish();
    match.frames = engine.frameCount();
  }
  pr::Prefs::Close();
  return match;
}

void AutoplayRun(benchmark::State& state) {
  const bool record = state.range(0) == 1;
  long long frames = 0;
  for (auto _ : state) frames = PlayMatch(record).frames;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(AutoplayRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReplayFileSize(benchmark::State& state) {
  Match match;
  for (auto _ : state) match = PlayMatch(true);
  state.counters["bytes"] = static_cast<double>(match.replayBytes);
  state.counters["seconds"] = match.seconds;
  state.counters["KB_per_5_min"] = static_cast<double>(match.replayBytes) / 1024.0 * 300.0 / std::max(1.0, match.seconds);
  // A window's worst case: five minutes of 30 frames a second, every frame time different and a
  // finger moving on the pad every frame.
  pr::ReplayRecord window;
  window.gameVersion = pr::app::GameVersion();
  window.randomState = pr::Random::State();
  for (int i = 0; i < 30 * 300; ++i) {
    window.frameTimes.push_back(1.0f / 30 + 0.002f * std::sin(static_cast<float>(i) * 0.7f));
    window.events.push_back({static_cast<std::uint32_t>(i + 1),
                             pr::InputEvent::TouchEvent(pr::InputEvent::Kind::TouchMove, 1,
                                                        {200.0f + 40 * std::cos(i * 0.05f), 500.0f + 40 * std::sin(i * 0.05f)})});
  }
  state.counters["window_KB_5_min"] = static_cast<double>(pr::EncodeReplay(window).size()) / 1024.0;
}
BENCHMARK(ReplayFileSize)->Unit(benchmark::kMillisecond)->Iterations(1);

void LeaveTheResults(benchmark::State& state) {
  const bool watch = state.range(0) == 1;
  const auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-watch-" + std::to_string(getpid()));
  double cpuSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The seeded match's results show at 231 s of real time; the bot would quit at 234 s.
    std::ofstream(dir / "leave.input") << (watch ? "232.5 key R\n" : "232.5 key Enter\n");
    const std::string input = (dir / "leave.input").string(), data = (dir / "data").string(),
                      cache = (dir / "cache").string();
    pid_t child = fork();
    if (child == 0) {
      execl(PITCHRUN_BINARY, PITCHRUN_BINARY, "--headless", "--autoplay", "--scene", "FootballLvl", "--seed", "7",
            "--input", input.c_str(), "--seconds", "240", "--data-dir", data.c_str(), "--cache-dir", cache.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("pitchrun failed");
      break;
    }
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  std::filesystem::remove_all(dir);
  state.counters["child_cpu_s"] = cpuSeconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(LeaveTheResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
