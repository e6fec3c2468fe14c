// What the hat shop and the achievement gallery cost a player: each drawn at 1280×720 on whatever
// OpenGL the display offers (llvmpipe under Xvfb; goal: 60 frames a second or more), and the wait
// from the menu's button to the end of the scene's first frame, headless (goal: under 200 ms).
// Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Setup.h"
#include "core/PreLoad.h"
#include "meta/UIMainMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// A player with a few stars and hats, so both scenes have something to show.
void SomeProgress() {
  pr::Prefs::SetInt("Money", 2000);
  pr::Prefs::SetInt("Item1", 1);
  pr::Prefs::SetInt("CurItem", 1);  // the snow hat: the shop's busiest view
  for (int i = 0; i < 18; i += 2) pr::Prefs::SetInt(std::to_string(i), i < 9 ? 2 : 4);
}

void SceneFrameGl(benchmark::State& state, const char* scene) {
  pr::WindowOptions options;
  options.vsync = false;  // measure the work, not the display's rate
  std::string why;
  auto window = pr::Window::Open(options, &why);
  std::unique_ptr<pr::GlRenderer> made = window ? pr::GlRenderer::Create(std::move(window), &why) : nullptr;
  if (!made) {
    state.SkipWithError(("no OpenGL window: " + why).c_str());
    return;
  }
  pr::Prefs::OpenInMemory();
  SomeProgress();
  {
    pr::Engine engine;
    pr::GlRenderer& renderer = *made;
    engine.AddSystem(std::move(made));
    engine.AddSystem(std::make_unique<pr::InputSystem>());
    engine.AddSystem(std::make_unique<pr::UiSystem>());
    engine.AddSystem(std::make_unique<pr::AudioSystem>());
    engine.SetBuildList(pr::scenes::BuildList());
    engine.LoadSceneNow(engine.IndexOf(scene));
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);  // uploads
    double frameMs = 0, drawMs = 0;
    for (auto _ : state) {
      auto start = Clock::now();
      engine.RunFrame(1.0f / 60);
      frameMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      drawMs += renderer.stats().cpuMilliseconds;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = n * 1000.0 / frameMs;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
  }
  pr::Prefs::Close();
}
BENCHMARK_CAPTURE(SceneFrameGl, Shop, "Shop")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(SceneFrameGl, DreamRoom, "DreamRoom")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

/// From the menu's button to the end of the scene's first frame (its starts have run): the shop
/// loads behind the menu's bar, the gallery at once, with stars pending as after a run.
void ButtonToReady(benchmark::State& state, const char* scene, void (pr::UIMainMenu::*press)()) {
  const auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-shop-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  pr::Paths::SetDataDir(dir);
  pr::Prefs::OpenInMemory();
  SomeProgress();
  {
    pr::Engine engine;
    engine.AddSystem(std::make_unique<pr::NullRenderer>(pr::PixelSize{1280, 720}));
    pr::app::Options options;
    options.headless = true;
    std::string why;
    pr::app::InstallInterface(engine, options, &why);
    pr::app::InstallSimulation(engine, options);
    engine.SetBuildList(pr::scenes::BuildList());
    long long frames = 0;
    for (auto _ : state) {
      state.PauseTiming();
      engine.LoadSceneNow(engine.IndexOf("MainMenu"));
      for (int i = 0; i < 5; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      pr::UIMainMenu* menu = engine.scene().FindObjectOfType<pr::UIMainMenu>();
      pr::PreLoad::newAchive.fill(0);
      pr::PreLoad::newAchive[0] = 2;
      pr::PreLoad::achives.fill(0);
      const long long startFrame = engine.frameCount();
      state.ResumeTiming();
      (menu->*press)();
      while (engine.scene().name() != scene) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
      state.PauseTiming();
      frames += engine.frameCount() - startFrame;
      state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  }
  pr::Prefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(ButtonToReady, Shop, "Shop", &pr::UIMainMenu::Shop)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(ButtonToReady, DreamRoom, "DreamRoom", &pr::UIMainMenu::DreamRoom)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
