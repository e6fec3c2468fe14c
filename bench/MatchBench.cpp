// One frame of the match scene with the pitch invader running circles and no stewards sent on:
// the stadium, its crowd, both teams and the referee, the player, his controls and the camera.
// Headless for the update alone; in a 1280×720 window on whatever OpenGL the display offers
// (llvmpipe under Xvfb) for update and draw apart and frames per second. Goals: update under
// 0.3 ms, 60 frames per second or more. Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include "SceneFrames.h"
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/Setup.h"
#include "platform/input/VirtualController.h"
#include "platform/math/Random.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyGenerator.h"
#include "scenes/Scenes.h"

namespace {

/// Loads the match, holds the spawner back and warms up (uploads, the pull-in, first poses).
void LoadMatch(pr::Engine& engine, const pr::app::Options& options) {
  std::string why;
  pr::app::InstallInterface(engine, options, &why);
  pr::app::InstallSimulation(engine, options);
  engine.SetBuildList(pr::scenes::BuildList());
  engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
  engine.RunFrame(pr::Time::kHeadlessFrameTime);
  if (auto* spawner = engine.scene().FindObjectOfType<pr::EnemyGenerator>()) spawner->stop = true;
  for (int i = 0; i < 90; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
}

/// The stick turning slowly, so the player runs circles about the centre circle.
void Steer(int frame) {
  const float a = static_cast<float>(frame) * 0.03f;
  pr::VirtualController::SetJoystick({std::cos(a), std::sin(a)});
}

/// CPU time of every thread of the process, milliseconds: with a software renderer, its
/// rasterising threads' work too, whatever else the machine is busy with.
double ProcessCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

void RunMatch(benchmark::State& state, pr::Engine& engine, pr::Renderer& renderer) {
  double frameMs = 0, drawMs = 0;
  int frame = 0;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    Steer(frame++);
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame(pr::Time::kHeadlessFrameTime);
    frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    drawMs += renderer.stats().cpuMilliseconds;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / n;
  state.counters["update_ms"] = (frameMs - drawMs) / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["fps"] = n * 1000.0 / frameMs;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["cores"] = std::thread::hardware_concurrency();
}

void MatchFrameHeadless(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(3);
  {
    pr::Engine engine;
    auto made = std::make_unique<pr::NullRenderer>(pr::PixelSize{1280, 720});
    pr::NullRenderer& renderer = *made;
    engine.AddSystem(std::move(made));
    pr::app::Options options;
    options.headless = true;
    LoadMatch(engine, options);
    RunMatch(state, engine, renderer);
  }
  pr::Prefs::Close();
}
BENCHMARK(MatchFrameHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime();

void MatchFrameGl(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(3);
  {
    std::unique_ptr<pr::GlRenderer> made = pr::bench::OpenBenchWindow(state);
    if (made) {
      pr::Engine engine;
      pr::GlRenderer& renderer = *made;
      engine.AddSystem(std::move(made));
      pr::app::Options options;
      options.mute = true;
      LoadMatch(engine, options);
      RunMatch(state, engine, renderer);
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(MatchFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
