#pragma once
// One way for the benches to draw a scene of the build list: a 1280×720 window, the systems a
// player has, ten frames to upload, then one frame per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "platform/render/GlRenderer.h"

namespace pr::bench {

/// The benches' window: 1280×720 without vsync (the work, not the display's rate, is measured),
/// with its renderer; null, and the benchmark skipped with the reason, where there is none.
std::unique_ptr<GlRenderer> OpenBenchWindow(benchmark::State& state);

/// Draws `scene` frame after frame on a fresh store in memory, after `prepare` (when given) has
/// written what the scene should show; counters: fps, draw_ms, draw_calls.
void DrawSceneFrames(benchmark::State& state, std::string_view scene, void (*prepare)() = nullptr);

}  // namespace pr::bench
