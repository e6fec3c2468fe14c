// What the crowd's movement costs a drawn match frame: the match in a 1280×720 window on whatever
// OpenGL the display offers (llvmpipe under Xvfb). CrowdFrameGl: the invader running circles,
// the crowd still, bobbing in its wave, or bobbing and swaying as the game has it. CrowdSwayCostGl:
// the view held still and the sway switched on and off every few frames, so a busy machine slows
// both alike; with LP_NUM_THREADS=0 the software renderer draws on the measured thread. Goal: sway_cost_ms, what the sway adds to a frame, no more than 1 ms.
// Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include "SceneFrames.h"
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "app/Setup.h"
#include "pitch/CrowdUnit.h"
#include "platform/input/VirtualController.h"
#include "platform/math/Random.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyGenerator.h"
#include "scenes/Scenes.h"

namespace {

/// CPU time of every thread of the process, milliseconds: a software renderer's rasterising
/// threads' work too, which a busy machine's wall clock hides in noise.
double ProcessCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

enum Movement { kStill, kWave, kWaveAndSway };

/// Every fan's material (bodies and heads of each crowd section) with the movement asked for.
void SetCrowdMovement(pr::Scene& scene, Movement movement) {
  for (pr::CrowdUnit* unit : scene.FindObjectsOfType<pr::CrowdUnit>(true)) {
    pr::Transform* section = unit->transform().parent();
    for (pr::Transform* part : section->children()) {
      auto* fans = part->gameObject().GetComponent<pr::InstancedRenderer>();
      if (!fans || !fans->material->HasFloat("Sway")) continue;
      if (movement == kStill) fans->material->SetFloat("Height", 0);
      if (movement != kWaveAndSway) fans->material->SetFloat("Sway", 0);
    }
  }
}

/// CPU time of this thread, milliseconds.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The match in a window, loaded with its spawner held back; null with the reason skipped.
std::unique_ptr<pr::Engine> OpenMatch(benchmark::State& state) {
  std::unique_ptr<pr::GlRenderer> made = pr::bench::OpenBenchWindow(state);
  if (!made) return nullptr;
  auto engine = std::make_unique<pr::Engine>();
  engine->AddSystem(std::move(made));
  pr::app::Options options;
  options.mute = true;
  std::string ignored;
  pr::app::InstallInterface(*engine, options, &ignored);
  pr::app::InstallSimulation(*engine, options);
  engine->SetBuildList(pr::scenes::BuildList());
  engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
  engine->RunFrame(pr::Time::kHeadlessFrameTime);
  if (auto* spawner = engine->scene().FindObjectOfType<pr::EnemyGenerator>()) spawner->stop = true;
  return engine;
}

/// The fans' materials, with the sway the game gives them.
std::vector<std::pair<pr::Material*, float>> CrowdSways(pr::Scene& scene) {
  std::vector<std::pair<pr::Material*, float>> sways;
  for (pr::CrowdUnit* unit : scene.FindObjectsOfType<pr::CrowdUnit>(true))
    for (pr::Transform* part : unit->transform().parent()->children())
      if (auto* fans = part->gameObject().GetComponent<pr::InstancedRenderer>(); fans && fans->material->HasFloat("Sway"))
        sways.emplace_back(fans->material.get(), fans->material->GetFloat("Sway"));
  return sways;
}

void CrowdSwayCostGl(benchmark::State& state) {
  // 0: a control, the sway off in both halves, for what the machine's noise alone tells apart.
  const bool control = state.range(0) == 0;
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(3);
  if (std::unique_ptr<pr::Engine> engine = OpenMatch(state)) {
    auto sways = CrowdSways(engine->scene());
    // Both programs built and every batch uploaded before measuring.
    for (int i = 0; i < 60; ++i) {
      for (auto& [m, sway] : sways) m->SetFloat("Sway", i % 2 ? sway : 0);
      engine->RunFrame(pr::Time::kHeadlessFrameTime);
    }
    // Blocks of frames, on and off in turn; the first frames after a switch are left out, so what
    // the renderer does once on a change of program does not count as the sway's.
    constexpr long long kBlock = 12, kSettle = 3;
    double on = 0, off = 0;
    long long frames = 0, onCount = 0, offCount = 0;
    for (auto _ : state) {
      const long long inBlock = frames % kBlock;
      const bool swaying = (frames++ / kBlock) % 2 == 0;
      if (inBlock == 0)
        for (auto& [m, sway] : sways) m->SetFloat("Sway", swaying && !control ? sway : 0);
      const double start = ThreadCpuMs();
      engine->RunFrame(pr::Time::kHeadlessFrameTime);
      if (inBlock < kSettle) continue;
      (swaying ? on : off) += ThreadCpuMs() - start;
      ++(swaying ? onCount : offCount);
    }
    if (onCount > 0 && offCount > 0) {
      state.counters["sway_on_ms"] = on / static_cast<double>(onCount);
      state.counters["sway_off_ms"] = off / static_cast<double>(offCount);
      state.counters["sway_cost_ms"] = on / static_cast<double>(onCount) - off / static_cast<double>(offCount);
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(CrowdSwayCostGl)->ArgName("sway")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0);

void CrowdFrameGl(benchmark::State& state) {
  const auto movement = static_cast<Movement>(state.range(0));
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(3);
  {
    std::unique_ptr<pr::GlRenderer> made = pr::bench::OpenBenchWindow(state);
    if (made) {
      pr::Engine engine;
      engine.AddSystem(std::move(made));
      pr::app::Options options;
      options.mute = true;
      std::string ignored;
      pr::app::InstallInterface(engine, options, &ignored);
      pr::app::InstallSimulation(engine, options);
      engine.SetBuildList(pr::scenes::BuildList());
      engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
      if (auto* spawner = engine.scene().FindObjectOfType<pr::EnemyGenerator>()) spawner->stop = true;
      SetCrowdMovement(engine.scene(), movement);
      for (int i = 0; i < 60; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      double frameMs = 0;
      int frame = 0;
      const double cpuBefore = ProcessCpuMs();
      for (auto _ : state) {
        const float a = static_cast<float>(frame++) * 0.03f;
        pr::VirtualController::SetJoystick({std::cos(a), std::sin(a)});
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(pr::Time::kHeadlessFrameTime);
        frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      }
      const auto n = static_cast<double>(state.iterations());
      state.counters["frame_ms"] = frameMs / n;
      state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / n;
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(CrowdFrameGl)
    ->ArgName("movement")  // 0 still, 1 wave, 2 wave and sway
    ->DenseRange(kStill, kWaveAndSway)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

}  // namespace
