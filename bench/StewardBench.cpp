// The busiest moment of a run: all 60 pooled stewards on the pitch around the player, headless and
// drawn; a headless autoplay run's speed against real time; resident memory during a run.
// Drawn, at each of three steps of the window's 3D view (sharp, and two the resolution governor
// steps down to when frames run late), with the CPU time of all threads (the software renderer's
// rasterising threads too) per frame; and the sharp one again in a child process kept on two
// cores, as a small machine has (the software renderer counts the cores it may use once, when it
// first starts). The whole bench runs on two cores with
//   scripts/with-display build/bench/pitchrun_bench --cores 2 --benchmark_filter=Steward
// Goals: headless frame under 1.5 ms; drawn 60 frames per second or more on the software
// renderer; autoplay 300 times real time or more; under 150 MB resident.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CrowdedMatch.h"
#include "platform/math/Random.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"
#include "scenes/Scenes.h"

namespace {

/// Resident kilobytes of a process ("self" or a pid), 0 once it is gone.
long ResidentKilobytes(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

/// The cores this process may run on (what taskset left it).
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

/// Whether process `pid` has become `binary` (exec'd it).
bool IsRunning(pid_t pid, const char* binary) {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return !error && std::filesystem::equivalent(exe, binary, error) && !error;
}

void StewardFrame(benchmark::State& state, bool headless, int viewStep = 0) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(1);
  {
    pr::Engine engine;
    std::string why;
    if (!pr::bench::BuildCrowdedMatch(engine, headless, &why)) {
      state.SkipWithError(why.c_str());
    } else {
      if (auto* gl = dynamic_cast<pr::GlRenderer*>(engine.FindSystem<pr::Renderer>()))
        gl->resolution().Hold(viewStep);
      auto frame = pr::Time::kHeadlessFrameTime;
      engine.RunFrame(frame);  // the view's target at its new size
      const double cpuBefore = pr::bench::ProcessCpuMs();
      for (auto _ : state) engine.RunFrame(frame);
      state.counters["all_threads_cpu_ms"] = (pr::bench::ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
      // The benchmark's own CPU time is this thread's: the one that sets up every draw, which
      // bounds the frame once there are cores enough for the pixels.
      state.counters["cores"] = UsableCores();
      if (auto* renderer = engine.FindSystem<pr::Renderer>()) {
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["draw_ms"] = renderer->stats().cpuMilliseconds;
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
        state.counters["view_scale"] = renderer->stats().viewScale;
      }
      state.counters["stewards"] = static_cast<double>(engine.scene().FindObjectsOfType<pr::EnemyMove>().size());
      state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                               benchmark::Counter::kIsRate);
      state.counters["resident_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    }
  }
  pr::Prefs::Close();
}
void StewardFrameHeadless(benchmark::State& state) { StewardFrame(state, true); }
/// The same frames for every build (a run of the clock would draw more of the chase for a faster
/// one, and later moments of it cost more): six seconds of play.
constexpr int kDrawnFrames = 180;
/// Argument: how many steps the window's 3D view is below the window's resolution.
void StewardFrameDrawn(benchmark::State& state) { StewardFrame(state, false, static_cast<int>(state.range(0))); }
BENCHMARK(StewardFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StewardFrameDrawn)->ArgName("view_step")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(kDrawnFrames)->UseRealTime();

/// The number after `"name": ` in a benchmark's JSON output from `from` on, 0 when it is not there.
double JsonNumber(const std::string& json, const std::string& name, std::size_t from = 0) {
  const auto at = json.find("\"" + name + "\": ", from);
  return at == std::string::npos ? 0 : std::atof(json.c_str() + at + name.size() + 4);
}

/// Where the JSON output's entry for benchmark `name` starts (npos when absent).
std::size_t JsonEntry(const std::string& json, const std::string& name) {
  return json.find("\"name\": \"" + name);
}

// The sharp drawn frame, and the one at 3/4 of the window's size stretched over it, measured by
// this very binary in a child kept on two cores: both core counts' figures from one run.
void StewardFrameDrawnOnTwoCores(benchmark::State& state) {
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  std::string json;
  bool ran = false;
  for (auto _ : state) {
    int out[2];
    if (error || pipe(out) != 0) break;
    pid_t child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(self.c_str(), self.c_str(), "--cores", "2", "--benchmark_filter=^StewardFrameDrawn/view_step:(0|2)/",
            "--benchmark_format=json", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    json.clear();
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) json.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ran = WIFEXITED(status) && WEXITSTATUS(status) == 0 && JsonEntry(json, "StewardFrameDrawn/view_step:0/") != std::string::npos;
  }
  if (!ran) {
    state.SkipWithError("the two-core child run failed (this machine may have fewer than two cores)");
    return;
  }
  const std::size_t sharp = JsonEntry(json, "StewardFrameDrawn/view_step:0/");
  const double ms = JsonNumber(json, "real_time", sharp);
  state.counters["two_core_frame_ms"] = ms;
  state.counters["two_core_fps"] = ms > 0 ? 1000.0 / ms : 0;
  state.counters["two_core_all_threads_cpu_ms"] = JsonNumber(json, "all_threads_cpu_ms", sharp);
  state.counters["two_core_main_thread_cpu_ms"] = JsonNumber(json, "cpu_time", sharp);
  state.counters["two_core_resident_MB"] = JsonNumber(json, "resident_MB", sharp);
  // The coarser view has fewer pixels but is stretched over the window: whether that pays.
  const std::size_t coarse = JsonEntry(json, "StewardFrameDrawn/view_step:2/");
  if (coarse != std::string::npos) state.counters["two_core_three_quarter_view_ms"] = JsonNumber(json, "real_time", coarse);
}
BENCHMARK(StewardFrameDrawnOnTwoCores)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Milliseconds of processor time the calling thread has used.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What keeping the invader in sight costs the drawn crowded frame: his silhouette on and off in
// turns, two frames each, so both halves see the same load on a shared machine. The main thread's
// processor time is where the extra draws show; the rasteriser's threads do the pixels.
void InvaderInSightCost(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(1);
  {
    pr::Engine engine;
    std::string why;
    pr::GameObject* player = pr::bench::BuildCrowdedMatch(engine, false, &why) ? engine.scene().Find("Player") : nullptr;
    if (!player) {
      state.SkipWithError(why.empty() ? "the match has no Player" : why.c_str());
    } else {
      auto parts = player->GetComponentsInChildren<pr::MeshRenderer>(true);
      std::vector<pr::Color> shown;
      for (auto* part : parts) shown.push_back(part->showThrough);
      double wall[2] = {0, 0}, cpu[2] = {0, 0};
      long frames[2] = {0, 0}, frame = 0;
      for (auto _ : state) {
        const int on = static_cast<int>(frame++ / 2 % 2);
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->showThrough = on ? shown[i] : pr::Color::Clear();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        engine.RunFrame(pr::Time::kHeadlessFrameTime);
        cpu[on] += ThreadCpuMs() - cpuStart;
        wall[on] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames[on];
      }
      for (int on = 0; on < 2; ++on) {
        const double n = static_cast<double>(std::max(1L, frames[on]));
        state.counters[on ? "in_sight_ms" : "hidden_ms"] = wall[on] / n;
        state.counters[on ? "in_sight_main_cpu_ms" : "hidden_main_cpu_ms"] = cpu[on] / n;
      }
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(InvaderInSightCost)->Unit(benchmark::kMillisecond)->MinTime(10)->UseRealTime();

// A whole seeded autoplay run in its own process: game seconds per real second, and its peak
// resident memory.
void AutoplayRun(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-autoplay-" + std::to_string(getpid()));
  double gameSeconds = 0, wallSeconds = 0;
  long peakKilobytes = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string data = (dir / "data").string(), cache = (dir / "cache").string();
    std::string report = (dir / "report.json").string();
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
      execl(PITCHRUN_BINARY, PITCHRUN_BINARY, "--headless", "--autoplay", "--scene", "FootballLvl", "--seed", "7", "--seconds", "900",
            "--report", report.c_str(), "--data-dir", data.c_str(), "--cache-dir", cache.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Sample the run's resident memory while it plays, once the child is the game: until its exec
    // it still holds the benchmark's pages (the drawn benches' driver alone is ~200 MB).
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (IsRunning(child, PITCHRUN_BINARY))
        peakKilobytes = std::max(peakKilobytes, ResidentKilobytes(std::to_string(child)));
      usleep(5000);
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("pitchrun --autoplay failed");
      break;
    }
    std::ifstream in(report);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find("\"seconds\": ");
    if (at != std::string::npos) gameSeconds += std::stod(text.substr(at + 11));
  }
  state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_seconds"] = gameSeconds / static_cast<double>(std::max<long long>(state.iterations(), 1));
  state.counters["peak_resident_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(AutoplayRun)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
