// What the hat shop and the achievement gallery cost a player: each drawn at 1280×720 on whatever
// OpenGL the display offers (llvmpipe under Xvfb; goal: 60 frames a second or more), and the wait
// from the menu's button to the end of the scene's first frame, headless (goal: under 200 ms).
// Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "SceneFrames.h"
#include "app/Setup.h"
#include "core/PreLoad.h"
#include "meta/UIMainMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace {


// A player with a few stars and hats, so both scenes have something to show.
void SomeProgress() {
  pr::Prefs::SetInt("Money", 2000);
  pr::Prefs::SetInt("Item1", 1);
  pr::Prefs::SetInt("CurItem", 1);  // the snow hat: the shop's busiest view
  for (int i = 0; i < 18; i += 2) pr::Prefs::SetInt(std::to_string(i), i < 9 ? 2 : 4);
}

void SceneFrameGl(benchmark::State& state, const char* scene) { pr::bench::DrawSceneFrames(state, scene, SomeProgress); }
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
