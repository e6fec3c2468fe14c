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

/// One layout of the main menu's interface, headless, at a text size in percent: as built at
/// 100 %, flowing in scrolling lists at 200 % (the flows measure their texts' words each time);
/// the main panel (0) or the accessibility page, the longest list (1). The interface lays out
/// two or three times a frame.
void MenuLayout(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  {
    pr::Engine engine;
    engine.AddSystem(std::make_unique<pr::NullRenderer>(pr::PixelSize{1280, 720}));
    engine.AddSystem(std::make_unique<pr::InputSystem>());
    engine.SetBuildList(pr::scenes::BuildList());
    engine.LoadSceneNow(engine.IndexOf("MainMenu"));
    pr::UiSystem& ui = pr::UiSystem::For(engine);
    ui.SetTextSize(static_cast<float>(state.range(0)) / 100.0f);
    engine.RunFrame(pr::Time::kHeadlessFrameTime);
    if (state.range(1) == 1) {
      engine.scene().FindIncludingInactive("MainPanel")->SetActive(false);
      engine.scene().FindIncludingInactive("AccessUI")->SetActive(true);
    }
    for (int i = 0; i < 3; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
    for (auto _ : state) {
      ui.Layout();
      benchmark::DoNotOptimize(ui.laidOut().data());
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(MenuLayout)->ArgsProduct({{100, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
