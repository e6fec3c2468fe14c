// The busiest moment of a run with the football on: all 60 pooled stewards on the pitch, the ball
// rolling (kicked again whenever it comes to rest), the 22 footballers and the commentary sliding
// (a new line every third of a second, so two or three are on screen). Headless and drawn at
// 1280×720. Goals: headless frame under 1.5 ms; drawn 60 frames per second or more on the
// software renderer. Run the drawn one under scripts/with-display.
#include <benchmark/benchmark.h>

#include <string>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "pitch/Ball.h"
#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "pitch/FootballPLayer.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"

namespace {

/// The match past its intro with every pooled steward spawned around the player, who cannot lose.
bool BuildBusyMatch(pr::Engine& engine, bool headless, std::string* why) {
  pr::app::Options options;
  options.headless = headless;
  options.mute = true;
  if (!pr::app::InstallSystems(engine, options, why)) return false;
  engine.SetBuildList(pr::scenes::BuildList());
  engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
  engine.RunFrame(pr::Time::kHeadlessFrameTime);
  for (int i = 0; i < 30 * 20 && pr::StartCinematic::cinematic_on; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  pr::Scene& scene = engine.scene();
  auto* registry = scene.FindObjectOfType<pr::EnemyCount>();
  auto* spawner = scene.FindObjectOfType<pr::EnemyGenerator>();
  if (!registry || !spawner) {
    *why = "the match has no capture registry or spawner";
    return false;
  }
  registry->immortal = true;
  spawner->stop = true;
  spawner->slowOrder = -1;
  for (int pool = 0; pool < 3; ++pool) {
    spawner->prefabRandom_min = pool;
    spawner->prefabRandom = pool + 1;
    for (int i = 0; i < pr::EnemyGenerator::kPoolSize; ++i) spawner->GenerateEnemy();
  }
  for (int i = 0; i < 10; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  return true;
}

/// Keeps the loose ball rolling about the middle of the pitch.
void KeepRolling(pr::Scene& scene, pr::GameObject& aim, int frame) {
  pr::Ball* ball = scene.FindObjectOfType<pr::Ball>();
  if (!ball || ball->speed > 0) return;
  ball->transform().SetPosition({0, pr::Ball::kHeight, 0});
  aim.transform().SetPosition({frame % 2 ? 20.0f : -20.0f, 0, static_cast<float>(frame % 17) - 8});
  ball->shadow = &aim;
  ball->Kick(1);
}

void FootballFrame(benchmark::State& state, bool headless) {
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(1);
  {
    pr::Engine engine;
    std::string why;
    if (!BuildBusyMatch(engine, headless, &why)) {
      state.SkipWithError(why.c_str());
    } else {
      pr::Scene& scene = engine.scene();
      pr::GameObject& aim = scene.CreateObject("BenchAim");
      int frame = 0;
      for (auto _ : state) {
        KeepRolling(scene, aim, frame);
        if (frame++ % 10 == 0) pr::CommentSystem::AddComment("+25$", pr::comment::green);
        engine.RunFrame(pr::Time::kHeadlessFrameTime);
      }
      if (auto* renderer = engine.FindSystem<pr::Renderer>()) {
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["draw_ms"] = renderer->stats().cpuMilliseconds;
      }
      state.counters["stewards"] = static_cast<double>(scene.FindObjectsOfType<pr::EnemyMove>().size());
      state.counters["footballers"] = static_cast<double>(scene.FindObjectsOfType<pr::FootballPLayer>().size());
      state.counters["comments"] = static_cast<double>(scene.FindObjectsOfType<pr::Comment>().size());
      state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                               benchmark::Counter::kIsRate);
    }
  }
  pr::Prefs::Close();
}
void FootballFrameHeadless(benchmark::State& state) { FootballFrame(state, true); }
void FootballFrameDrawn(benchmark::State& state) { FootballFrame(state, false); }
BENCHMARK(FootballFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FootballFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
