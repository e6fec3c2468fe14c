// The money flood at its height: all 60 pooled stewards on the pitch round the player and all 350
// money bonuses showing, headless (logic, physics with 380 pooled triggers, navigation) and drawn
// at 1280 × 720. Goals: headless frame under 1.5 ms; drawn 60 frames per second or more on the
// software renderer (run under scripts/with-display).
#include <benchmark/benchmark.h>

#include <string>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"
#include "scenes/Scenes.h"

namespace {

int MoneyShowing(pr::BonusSpawnSystem& spawner) {
  int n = 0;
  for (const pr::Ref<pr::GameObject>& g : spawner.moneyPool) n += g && g->activeSelf() ? 1 : 0;
  return n;
}

/// The match with every pooled steward spawned round the player, who cannot lose, and the money
/// flood run to its end.
bool BuildFlood(pr::Engine& engine, bool headless, std::string* why, pr::BonusSpawnSystem** out) {
  pr::app::Options options;
  options.headless = headless;
  options.mute = true;
  if (!pr::app::InstallSystems(engine, options, why)) return false;
  engine.SetBuildList(pr::scenes::BuildList());
  engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
  for (int i = 0; i < 3; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  pr::Scene& scene = engine.scene();
  auto* registry = scene.FindObjectOfType<pr::EnemyCount>();
  auto* stewards = scene.FindObjectOfType<pr::EnemyGenerator>();
  auto* bonuses = scene.FindObjectOfType<pr::BonusSpawnSystem>();
  if (!registry || !stewards || !bonuses) {
    *why = "the match has no capture registry, steward spawner or bonus spawner";
    return false;
  }
  registry->immortal = true;
  stewards->stop = true;
  stewards->slowOrder = -1;
  for (int pool = 0; pool < 3; ++pool) {
    stewards->prefabRandom_min = pool;
    stewards->prefabRandom = pool + 1;
    for (int i = 0; i < pr::EnemyGenerator::kPoolSize; ++i) stewards->GenerateEnemy();
  }
  bonuses->Money(true);
  for (int i = 0; i < 360; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  *out = bonuses;
  return true;
}

void FloodFrame(benchmark::State& state, bool headless) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(1);
  {
    pr::Engine engine;
    std::string why;
    pr::BonusSpawnSystem* spawner = nullptr;
    if (!BuildFlood(engine, headless, &why, &spawner)) {
      state.SkipWithError(why.c_str());
    } else {
      for (auto _ : state) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      if (auto* renderer = engine.FindSystem<pr::Renderer>()) {
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["draw_ms"] = renderer->stats().cpuMilliseconds;
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
      }
      state.counters["stewards"] = static_cast<double>(engine.scene().FindObjectsOfType<pr::EnemyMove>().size());
      state.counters["money_showing"] = MoneyShowing(*spawner);
      state.counters["frames_per_second"] =
          benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
  }
  pr::Prefs::Close();
}
void FloodFrameHeadless(benchmark::State& state) { FloodFrame(state, true); }
void FloodFrameDrawn(benchmark::State& state) { FloodFrame(state, false); }
BENCHMARK(FloodFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FloodFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
