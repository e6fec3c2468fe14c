// What the main menu costs a player: a drawn menu frame at 1280×720 on whatever OpenGL the display
// offers (llvmpipe under Xvfb; goal: 60 frames a second or more), and the wait from the play
// button to the match's first playable frame, headless, loading in the background (goal: under
// 400 ms). Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "SceneFrames.h"
#include "app/Setup.h"
#include "meta/UIMainMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "scenes/Scenes.h"

namespace {


void MenuFrameGl(benchmark::State& state) { pr::bench::DrawSceneFrames(state, "MainMenu"); }
BENCHMARK(MenuFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

/// From the play button (paid, the match loading behind the bar) to the end of the first frame
/// in which the match's player is steering or its intro runs: the whole load, as a player waits.
void PlayToFirstMatchFrame(benchmark::State& state) {
  // Paying writes an analytics line: into a directory of the benchmark's own.
  const auto dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-menu-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  pr::Paths::SetDataDir(dir);
  pr::Prefs::OpenInMemory();
  pr::Prefs::SetInt("Money", 1000);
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
    double gameMs = 0;
    for (auto _ : state) {
      state.PauseTiming();
      engine.LoadSceneNow(engine.IndexOf("MainMenu"));
      for (int i = 0; i < 5; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      pr::UIMainMenu* menu = engine.scene().FindObjectOfType<pr::UIMainMenu>();
      double startGame = engine.clock().unscaledNow;
      long long startFrame = engine.frameCount();
      state.ResumeTiming();
      menu->ClickToPlay();
      while (engine.scene().name() != "FootballLvl" || !engine.scene().FindObjectOfType<pr::Player>())
        engine.RunFrame(pr::Time::kHeadlessFrameTime);
      engine.RunFrame(pr::Time::kHeadlessFrameTime);  // the match's first frame: its starts run
      state.PauseTiming();
      frames += engine.frameCount() - startFrame;
      gameMs += (engine.clock().unscaledNow - startGame) * 1000;
      pr::Prefs::SetInt("Money", 1000);
      state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["bar_ms"] = gameMs / static_cast<double>(state.iterations());
  }
  pr::Prefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(PlayToFirstMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
