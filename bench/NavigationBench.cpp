// Navigation costs: baking the pitch's and the match's meshes, and one crowd update with sixty
// chasing agents.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "scenes/Scenes.h"
#include "scenes/dev/DevScenes.h"

namespace {

/// The demonstration scene, built headless: pitch, boards, goals, hurdles, 60 agents.
struct DemoWorld {
  DemoWorld() {
    pr::Prefs::OpenInMemory();
    engine.SetBuildList({{"PhysicsDemo", pr::scenes::BuildPhysicsDemo}});
    engine.LoadSceneNow(0);
  }
  ~DemoWorld() { pr::Prefs::Close(); }
  pr::NavigationSystem& nav() { return engine.System<pr::NavigationSystem>(); }
  pr::Engine engine;
};

void NavMeshBakeOfThePitch(benchmark::State& state) {
  DemoWorld world;
  std::vector<pr::NavBox> boxes = world.nav().SceneBoxes();
  for (auto _ : state) benchmark::DoNotOptimize(world.nav().Bake(boxes));
  state.counters["polygons"] = world.nav().polygonCount();
  state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(NavMeshBakeOfThePitch)->Unit(benchmark::kMillisecond);

// The match stadium's ground runs 300 m square, far past the boards.
void NavMeshBakeOfTheWholeStadiumFloor(benchmark::State& state) {
  DemoWorld world;
  std::vector<pr::NavBox> boxes = world.nav().SceneBoxes();
  for (pr::NavBox& b : boxes)
    if (b.ground) b.halfExtents = {150, b.halfExtents.y, 150};
  for (auto _ : state) benchmark::DoNotOptimize(world.nav().Bake(boxes));
  state.counters["polygons"] = world.nav().polygonCount();
}
BENCHMARK(NavMeshBakeOfTheWholeStadiumFloor)->Unit(benchmark::kMillisecond);

// The match scene's own bake: the stadium's boxes inside its walked area.
void NavMeshBakeOfTheMatch(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  {
    pr::Engine engine;
    pr::app::Options options;
    options.headless = true;
    options.mute = true;
    std::string why;
    if (!pr::app::InstallSystems(engine, options, &why)) {
      state.SkipWithError(why.c_str());
    } else {
      engine.SetBuildList(pr::scenes::BuildList());
      engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
      auto& nav = engine.System<pr::NavigationSystem>();
      for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
      state.counters["polygons"] = nav.polygonCount();
      state.counters["boxes"] = static_cast<double>(nav.SceneBoxes().size());
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(NavMeshBakeOfTheMatch)->Unit(benchmark::kMillisecond);

// Arg 0: avoidance off; 1 … 3: low, medium (the default), high.
void CrowdUpdateWithSixtyAgents(benchmark::State& state) {
  DemoWorld world;
  auto agents = world.engine.scene().FindObjectsOfType<pr::NavMeshAgent>();
  for (pr::NavMeshAgent* a : agents) a->obstacleAvoidance = static_cast<pr::AvoidanceQuality>(state.range(0));
  for (int i = 0; i < 90; ++i) world.engine.RunFrame(pr::Time::kHeadlessFrameTime);  // under way, bunching up
  float t = 0;
  for (auto _ : state) {
    t += pr::Time::kHeadlessFrameTime;
    pr::Vec3 goal{30 * std::sin(0.13f * t), 0, 20 * std::sin(0.26f * t)};
    for (pr::NavMeshAgent* a : agents) a->SetDestination(goal);
    world.nav().UpdateCrowd(pr::Time::kHeadlessFrameTime);
  }
  state.counters["agents"] = world.nav().crowdSize();
}
BENCHMARK(CrowdUpdateWithSixtyAgents)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
