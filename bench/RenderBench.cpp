// What a frame of the demonstration scene costs: in a 1280×720 window on whatever OpenGL the
// display offers (llvmpipe under Xvfb), split into update and draw; and headless, for comparison.
// Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/Prefs.h"
#include "scenes/dev/DevScenes.h"

namespace {

void RunDemo(benchmark::State& state, pr::Engine& engine, pr::Renderer& renderer) {
  pr::Prefs::OpenInMemory();
  engine.SetBuildList({{"Demo", pr::scenes::BuildDemo}});
  engine.LoadSceneNow(0);
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);  // uploads and first bursts
  double frameMs = 0, drawMs = 0;
  int drawCalls = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0f / 60);
    frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    drawMs += renderer.stats().cpuMilliseconds;
    drawCalls = renderer.stats().drawCalls;
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["fps"] = n * 1000.0 / frameMs;
  state.counters["update_ms"] = (frameMs - drawMs) / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["draw_calls"] = drawCalls;
  state.counters["cores"] = std::thread::hardware_concurrency();
  pr::Prefs::Close();
}

void DemoFrameGl(benchmark::State& state) {
  pr::WindowOptions options;
  options.vsync = false;  // measure the work, not the display's rate
  std::string why;
  auto window = pr::Window::Open(options, &why);
  std::unique_ptr<pr::GlRenderer> made = window ? pr::GlRenderer::Create(std::move(window), &why) : nullptr;
  if (!made) {
    state.SkipWithError(("no OpenGL window: " + why).c_str());
    return;
  }
  pr::Engine engine;
  pr::GlRenderer& renderer = *made;
  engine.AddSystem(std::move(made));
  RunDemo(state, engine, renderer);
}
BENCHMARK(DemoFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void DemoFrameHeadless(benchmark::State& state) {
  pr::Engine engine;
  auto made = std::make_unique<pr::NullRenderer>();
  pr::NullRenderer& renderer = *made;
  engine.AddSystem(std::move(made));
  RunDemo(state, engine, renderer);
}
BENCHMARK(DemoFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
