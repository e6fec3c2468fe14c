// The busiest moment of a run with the football on: all 60 pooled stewards on the pitch, the ball
// rolling (kicked again whenever it comes to rest), the 22 footballers and the commentary sliding
// (a new line every third of a second, so two or three are on screen). Headless and drawn at
// 1280×720. Goals: headless frame under 1.5 ms; drawn 60 frames per second or more on the
// software renderer. Run the drawn one under scripts/with-display.
#include <benchmark/benchmark.h>

#include <string>

#include "CrowdedMatch.h"
#include "pitch/Ball.h"
#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "pitch/FootballPLayer.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyMove.h"

namespace {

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
    if (!pr::bench::BuildCrowdedMatch(engine, headless, &why, pr::bench::Intro::PlayOut)) {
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
