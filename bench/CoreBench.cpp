// Costs of the foundation: a frame of the engine, searches of the scene, world poses, matrix
// products, a saved write, start-up to the first scene, and headless visibility.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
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

// Most components of a match (colliders, renderers, lights) have no per-frame hook at all.
class Quiet : public pr::Component {};
class Rare : public pr::Component {};

void FrameWithQuietComponents(benchmark::State& state) {
  pr::Engine engine;
  engine.SetBuildList({{"Bench", [](pr::Scene& scene) {
                          for (int i = 0; i < 2000; ++i) scene.CreateObject("o").AddComponent<Quiet>();
                        }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) engine.RunFrame(pr::Time::kHeadlessFrameTime);
}
BENCHMARK(FrameWithQuietComponents)->Unit(benchmark::kMicrosecond);

// A renderer's or the bot's per-frame searches: one component type among two thousand others,
// and a component an object does not have among several it has.
void FindObjectsOfTypeAmongMany(benchmark::State& state) {
  pr::Engine engine;
  engine.SetBuildList({{"Bench", [](pr::Scene& scene) {
                          for (int i = 0; i < 2000; ++i) scene.CreateObject("o").AddComponent<Quiet>();
                          scene.CreateObject("rare").AddComponent<Rare>();
                        }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) benchmark::DoNotOptimize(engine.scene().FindObjectsOfType<Rare>());
}
BENCHMARK(FindObjectsOfTypeAmongMany)->Unit(benchmark::kMicrosecond);

void GetComponentItDoesNotHave(benchmark::State& state) {
  pr::Engine engine;
  pr::GameObject* object = nullptr;
  engine.SetBuildList({{"Bench", [&](pr::Scene& scene) {
                          object = &scene.CreateObject("o");
                          for (int i = 0; i < 6; ++i) object->AddComponent<Quiet>();
                        }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Rare>());
}
BENCHMARK(GetComponentItDoesNotHave);

// The world position of the end of a six-deep chain (a steward's hand): arg 0 with nothing
// moving, arg 1 with the root moving before every read.
void WorldPoseOfADeepChild(benchmark::State& state) {
  pr::Engine engine;
  pr::Transform *root = nullptr, *leaf = nullptr;
  engine.SetBuildList({{"Bench", [&](pr::Scene& scene) {
                          pr::Transform* t = &scene.CreateObject("root").transform();
                          root = t;
                          for (int i = 0; i < 6; ++i) {
                            t = &scene.CreateObject("link", t).transform();
                            t->localPosition = {0, 0.3f, 0.1f};
                            t->localRotation = pr::Quat::Euler(10, 5, 0);
                          }
                          leaf = t;
                        }}});
  engine.LoadSceneNow(0);
  bool moving = state.range(0) != 0;
  float x = 0;
  for (auto _ : state) {
    if (moving) root->localPosition.x = (x += 0.01f);
    benchmark::DoNotOptimize(leaf->position());
  }
}
BENCHMARK(WorldPoseOfADeepChild)->Arg(0)->Arg(1);

void MatrixProduct(benchmark::State& state) {
  pr::Mat4 a = pr::Mat4::TRS({1, 2, 3}, pr::Quat::Euler(10, 20, 30), {1, 2, 1});
  pr::Mat4 b = pr::Mat4::TRS({-1, 0, 2}, pr::Quat::Euler(0, 45, 0), {1, 1, 1});
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(a = a * b);
  }
}
BENCHMARK(MatrixProduct);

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

// A headless frame of a thousand moving boxes, some heard by a visibility hook (argument: how
// many): only those are looked at each frame; the rest wait until someone asks.
class Watcher : public pr::Component {
 public:
  void OnBecameVisible() override { benchmark::DoNotOptimize(++changes); }
  void OnBecameInvisible() override { benchmark::DoNotOptimize(++changes); }
  int changes = 0;
};

class Drifter : public pr::Component {
 public:
  void Update() override {
    t += 0.05f;
    transform().localPosition = {home.x + 3 * std::sin(t), home.y, home.z};
  }
  pr::Vec3 home;
  float t = 0;
};

void HeadlessVisibility(benchmark::State& state) {
  pr::Engine engine;
  auto heard = static_cast<int>(state.range(0));
  engine.SetBuildList({{"Bench", [heard](pr::Scene& scene) {
                          scene.CreateObject("Camera").AddComponent<pr::Camera>().farClipPlane = 80;
                          auto mesh = pr::Mesh::Box();
                          auto material = pr::Material::Make(pr::Color::White());
                          for (int i = 0; i < 1000; ++i) {
                            pr::GameObject& o = scene.CreateObject("box");
                            auto& drift = o.AddComponent<Drifter>();
                            drift.home = {static_cast<float>(i % 40 - 20) * 3, 0, static_cast<float>(i / 40) * 4};
                            drift.t = static_cast<float>(i);
                            o.AddComponent<pr::MeshRenderer>(mesh, material);
                            if (i < heard) o.AddComponent<Watcher>();
                          }
                        }}});
  engine.LoadSceneNow(0);
  for (auto _ : state) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  state.counters["draw_ms"] = pr::Renderer::For(engine).stats().cpuMilliseconds;
}
BENCHMARK(HeadlessVisibility)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

