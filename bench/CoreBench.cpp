// Costs of the foundation: a frame of the engine, a saved write, and start-up to the first scene.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"

namespace {

class Ticker : public pr::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

void FrameWithComponents(benchmark::State& state) {
  pr::Engine engine;
  auto count = static_cast<int>(state.range(0));
  engine.SetBuildList({{"Bench", [count](pr::Scene& scene) {
                          for (int i = 0; i < count; ++i) scene.CreateObject("o").AddComponent<Ticker>();
                        }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) engine.RunFrame(pr::Time::kHeadlessFrameTime);
}
BENCHMARK(FrameWithComponents)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void SavedWrite(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  pr::Prefs::Open(dir / "prefs.db");
  int i = 0;
  for (auto _ : state) pr::Prefs::SetInt("Money", ++i);
  pr::Prefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(SavedWrite)->Unit(benchmark::kMicrosecond);

// Whole process: start, boot, route, one frame of the routed scene, exit.
void StartupToFirstScene(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-start-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    pid_t child = fork();
    if (child == 0) {
      std::string data = (dir / "data").string(), cache = (dir / "cache").string();
      execl(PITCHRUN_BINARY, PITCHRUN_BINARY, "--headless", "--frames", "2", "--data-dir", data.c_str(),
            "--cache-dir", cache.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("pitchrun failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(StartupToFirstScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
