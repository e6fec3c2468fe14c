// The busiest moment of a "10x" money-madness phase: the whole money flood on the pitch, the
// phase's tackler on the player, then the phase's close with its burst of sixteen stewards and the
// clearing of the flood. Headless (logic, physics, navigation) and drawn at 1280×720 on whatever
// OpenGL the display offers (llvmpipe under Xvfb). Goals: headless under 1.5 ms a frame; drawn 60
// frames per second or more. Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "core/PointCounter.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/LevelStart.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = pr::Time::kHeadlessFrameTime;

void Run(pr::Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine.RunFrame(kFrame);
}

/// The match past its intro, a "10x" phase open long enough for the whole flood to be out; the
/// player cannot lose.
bool BuildFloodedMatch(pr::Engine& engine, bool headless, std::string* why) {
  pr::app::Options options;
  options.headless = headless;
  options.mute = true;
  if (!pr::app::InstallSystems(engine, options, why)) return false;
  engine.SetBuildList(pr::scenes::BuildList());
  engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
  engine.RunFrame(kFrame);
  pr::Scene& scene = engine.scene();
  auto* stages = scene.FindObjectOfType<pr::LevelStart>();
  auto* registry = scene.FindObjectOfType<pr::EnemyCount>();
  if (!stages || !registry || !stages->bonus) {
    *why = "the match has no run stages, bonus spawner or capture registry";
    return false;
  }
  registry->immortal = true;
  for (int i = 0; i < 30 * 20 && pr::StartCinematic::cinematic_on; ++i) engine.RunFrame(kFrame);
  Run(engine, 5);  // a few stewards on the pitch for the clearing to send off
  stages->mstage = 7;
  stages->StageChange(7);
  Run(engine, 13);  // the flood shows about one money bonus a frame: 350 of them
  return true;
}

int MoneyShowing(const pr::LevelStart& stages) {
  int n = 0;
  for (const auto& money : stages.bonus->moneyPool) n += money && money->activeSelf() ? 1 : 0;
  return n;
}

/// Each iteration is one frame of the flood's last 22 s, the close, the burst and the clearing
/// that follow, in turn; the slowest frame is reported beside the mean.
void MadnessFrame(benchmark::State& state, bool headless) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(5);
  {
    pr::Engine engine;
    std::string why;
    if (!BuildFloodedMatch(engine, headless, &why)) {
      state.SkipWithError(why.c_str());
    } else {
      auto* stages = engine.scene().FindObjectOfType<pr::LevelStart>();
      const int flooded = MoneyShowing(*stages);
      int peakStewards = 0;
      double worstMs = 0;
      for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(kFrame);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        peakStewards = std::max(peakStewards, static_cast<int>(engine.scene().FindObjectsOfType<pr::EnemyMove>().size()));
      }
      state.counters["money_flooded"] = flooded;
      state.counters["peak_stewards"] = peakStewards;
      state.counters["worst_frame_ms"] = worstMs;
      state.counters["frames_per_second"] =
          benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
      if (auto* renderer = engine.FindSystem<pr::Renderer>()) {
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["draw_ms"] = renderer->stats().cpuMilliseconds;
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
      }
    }
  }
  pr::Prefs::Close();
}
void MadnessFrameHeadless(benchmark::State& state) { MadnessFrame(state, true); }
void MadnessFrameDrawn(benchmark::State& state) { MadnessFrame(state, false); }
// 22 s of flood, then the close, 3.2 s of burst and 350 frames of clearing: some 1100 frames, and
// a few seconds of the stage that follows.
BENCHMARK(MadnessFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1300);
BENCHMARK(MadnessFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1300);

}  // namespace
