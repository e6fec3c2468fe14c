/*
 * Opens a GL window and times whole engine frames of one scene in it. The window opener reports
 * failure by marking the benchmark skipped and returning null, so the frame loop only has to
 * return. Preferences open before the engine is built and close after it is destroyed.
 */
#include "SceneFrames.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace pr::bench {

std::unique_ptr<GlRenderer> OpenBenchWindow(benchmark::State& state) {
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  std::string why;
  auto window = Window::Open(options, &why);
  // Without a window, Create is not called, so `why` keeps the message from Open.
  std::unique_ptr<GlRenderer> made = window ? GlRenderer::Create(std::move(window), &why) : nullptr;
  if (!made) state.SkipWithError(("no OpenGL window: " + why).c_str());
  return made;
}

void DrawSceneFrames(benchmark::State& state, std::string_view scene, void (*prepare)()) {
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<GlRenderer> made = OpenBenchWindow(state);
  if (!made) return;
  Prefs::OpenInMemory();
  // Runs after the store opens and before the scene loads, so the scene can read what it wrote.
  if (prepare) prepare();
  {
    Engine engine;
    // Taken before the move empties `made`; the loop still needs the renderer's stats.
    GlRenderer& renderer = *made;
    engine.AddSystem(std::move(made));
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<AudioSystem>());
    engine.SetBuildList(scenes::BuildList());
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
    // 120 frames in 1500 ms give 120 * 1000 / 1500 = 80.
    state.counters["fps"] = n * 1000.0 / frameMs;
    state.counters["draw_ms"] = drawMs / n;
    // Taken from the last frame alone, not averaged.
    state.counters["draw_calls"] = renderer.stats().drawCalls;
  }
  Prefs::Close();
}

}  // namespace pr::bench
