// Costs of the physics world in the busiest moment of a run: 60 stewards' capsules, 400 pickup
// triggers, the rolling ball and the stadium's static boxes on a 105 × 68 m pitch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace {

using namespace pr;

class PickupCount : public Component {
 public:
  void OnTriggerEnter(Collider&) override { benchmark::DoNotOptimize(++enters); }
  int enters = 0;
};

struct Stadium {
  bool agents = false;  // stewards as the match builds them: kinematic bodies with a trigger volume
  std::vector<Transform*> stewards;
  std::vector<CharacterController*> movers;
  Rigidbody* ball = nullptr;
};

void BuildStadium(Scene& s, Stadium& out) {
  auto box = [&](const char* name, Vec3 at, Vec3 size) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.AddComponent<BoxCollider>().size = size;
    return &o;
  };
  box("Pitch", {0, -0.5f, 0}, {140, 1, 100});
  box("BoardN", {0, 0.5f, 35}, {110, 1, 0.2f});
  box("BoardS", {0, 0.5f, -35}, {110, 1, 0.2f});
  box("BoardE", {54, 0.5f, 0}, {0.2f, 1, 70});
  box("BoardW", {-54, 0.5f, 0}, {0.2f, 1, 70});
  for (int i = 0; i < 12; ++i)
    box("Hurdle", {Random::Range(-45.0f, 45.0f), 0.4f, Random::Range(-28.0f, 28.0f)}, {2, 0.8f, 0.2f});
  for (int side = -1; side <= 1; side += 2) {
    GameObject* goal = box("Goal", {side * 52.5f, 1.2f, 0}, {1.5f, 2.4f, 7.3f});
    goal->GetComponent<BoxCollider>()->isTrigger = true;
  }
  for (int i = 0; i < 398; ++i) {
    GameObject& b = s.CreateObject("Bonus");
    b.transform().localPosition = {Random::Range(-50.0f, 50.0f), 0.6f, Random::Range(-32.0f, 32.0f)};
    if (i % 10 == 0) {
      auto& c = b.AddComponent<BoxCollider>();
      c.size = {0.6f, 0.6f, 0.6f};
      c.isTrigger = true;
    } else {
      auto& c = b.AddComponent<SphereCollider>();
      c.radius = 0.4f;
      c.isTrigger = true;
    }
    b.AddComponent<PickupCount>();
  }
  for (int i = 0; i < 60; ++i) {
    GameObject& m = s.CreateObject("Steward");
    m.transform().localPosition = {Random::Range(-50.0f, 50.0f), 0, Random::Range(-32.0f, 32.0f)};
    out.stewards.push_back(&m.transform());
    m.AddComponent<PickupCount>();
    if (out.agents) {
      auto& solid = m.AddComponent<CapsuleCollider>();
      solid.radius = 0.35f;
      solid.height = 1.8f;
      solid.center = {0, 0.9f, 0};
      auto& volume = m.AddComponent<CapsuleCollider>();
      volume.isTrigger = true;
      volume.radius = 0.45f;
      volume.height = 1.8f;
      volume.center = {0, 0.9f, 0};
      auto& body = m.AddComponent<Rigidbody>();
      body.isKinematic = true;
      continue;
    }
    auto& cc = m.AddComponent<CharacterController>();
    cc.radius = 0.35f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    out.movers.push_back(&cc);
  }
  GameObject& ball = s.CreateObject("ball");
  ball.transform().localPosition = {0, 0.2f, 0};
  ball.AddComponent<SphereCollider>().radius = 0.2f;
  out.ball = &ball.AddComponent<Rigidbody>();
  out.ball->mass = 0.45f;
  out.ball->angularDrag = 0.2f;
}

// Each steward runs in its own circle, as chasing agents would cross the pitch.
Vec3 CircleStep(int i, long long tick, float seconds) {
  float a = 0.05f * static_cast<float>(tick) + static_cast<float>(i);
  return Vec3{std::cos(a), 0, std::sin(a)} * (6.0f * seconds);
}

// One physics step: stewards moved by their transforms (as navigation moves them), then the step.
// Arg 0: stewards are character movers; arg 1: kinematic bodies with a solid and a trigger capsule.
void PhysicsStepBusyPitch(benchmark::State& state) {
  Engine engine;
  Random::Seed(7);
  Stadium stadium;
  stadium.agents = state.range(0) == 1;
  engine.SetBuildList({{"Bench", [&](Scene& s) { BuildStadium(s, stadium); }}});
  engine.LoadSceneNow(0);
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  stadium.ball->SetVelocity({9, 0, 4});
  long long tick = 0;
  for (auto _ : state) {
    ++tick;
    for (std::size_t i = 0; i < stadium.stewards.size(); ++i)
      stadium.stewards[i]->Translate(CircleStep(static_cast<int>(i), tick, Time::kFixedStep));
    if (tick % 100 == 0)
      stadium.ball->AddForce({Random::Range(-3.0f, 3.0f), 0.5f, Random::Range(-3.0f, 3.0f)}, ForceMode::Impulse);
    world.PhysicsStep(Time::kFixedStep);
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(PhysicsStepBusyPitch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One sync of the colliders to their transforms, as the step and the frame begin with: the
// stadium's ~480 colliders, of which only the stewards' move. Arg 0: the stewards moved since the
// last sync; arg 1: nothing moved (the cost of finding so).
void SyncBusyPitch(benchmark::State& state) {
  Engine engine;
  Random::Seed(7);
  Stadium stadium;
  stadium.agents = true;
  engine.SetBuildList({{"Bench", [&](Scene& s) { BuildStadium(s, stadium); }}});
  engine.LoadSceneNow(0);
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  const bool moving = state.range(0) == 0;
  long long tick = 0;
  for (auto _ : state) {
    ++tick;
    if (moving)
      for (std::size_t i = 0; i < stadium.stewards.size(); ++i)
        stadium.stewards[i]->Translate(CircleStep(static_cast<int>(i), tick, Time::kFixedStep));
    world.SyncTransforms();
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(SyncBusyPitch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same pitch with every steward moving through the character mover once per frame.
void SixtyMoverMoves(benchmark::State& state) {
  Engine engine;
  Random::Seed(7);
  Stadium stadium;
  engine.SetBuildList({{"Bench", [&](Scene& s) { BuildStadium(s, stadium); }}});
  engine.LoadSceneNow(0);
  long long tick = 0;
  for (auto _ : state) {
    ++tick;
    for (std::size_t i = 0; i < stadium.movers.size(); ++i) {
      stadium.movers[i]->Move(CircleStep(static_cast<int>(i), tick, Time::kHeadlessFrameTime));
      stadium.movers[i]->Move(Vec3{0, -10, 0} * Time::kHeadlessFrameTime);
    }
  }
}
BENCHMARK(SixtyMoverMoves)->Unit(benchmark::kMicrosecond);

// A whole headless frame of that pitch (one or two physics steps, the moves, the contacts).
void FrameBusyPitch(benchmark::State& state) {
  Engine engine;
  Random::Seed(7);
  Stadium stadium;
  engine.SetBuildList({{"Bench", [&](Scene& s) { BuildStadium(s, stadium); }}});
  engine.LoadSceneNow(0);
  stadium.ball->SetVelocity({9, 0, 4});
  long long tick = 0;
  for (auto _ : state) {
    ++tick;
    engine.RunFrame(Time::kHeadlessFrameTime);
    for (std::size_t i = 0; i < stadium.stewards.size(); ++i)
      stadium.stewards[i]->Translate(CircleStep(static_cast<int>(i), tick, Time::kHeadlessFrameTime));
  }
}
BENCHMARK(FrameBusyPitch)->Unit(benchmark::kMicrosecond);

void QueriesOnBusyPitch(benchmark::State& state) {
  Engine engine;
  Random::Seed(7);
  Stadium stadium;
  engine.SetBuildList({{"Bench", [&](Scene& s) { BuildStadium(s, stadium); }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::OverlapSphere({3, 1, 2}, 0.3f, 4096u));
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast({{0, 20, -30}, Vec3{0, -1, 1}.Normalized()}, 100, kAllLayers, &hit));
  }
}
BENCHMARK(QueriesOnBusyPitch)->Unit(benchmark::kMicrosecond);

}  // namespace
