// The end of a run in a 1280×720 window on whatever OpenGL the display offers (llvmpipe under
// Xvfb): the longest frame from the capture until the results are revealed, which includes the
// two frames that draw and read back the picture to share (goal: under 20 ms; the PNG is encoded
// and written off the main thread), the picture's own share of them, and what encoding and
// writing that picture costs by itself. longest_frame_thread_cpu_ms is less swayed by a busy machine
// when run with LP_NUM_THREADS=0 (the software renderer then draws on the main thread).
// Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include "SceneFrames.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/Setup.h"
#include "pitch/PrisonBar.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngFileWriter.h"
#include "platform/render/Window.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "run/EnemyCount.h"
#include "scenes/Scenes.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// This thread's processor time: with LP_NUM_THREADS=0 the software renderer draws on it too, so
/// a frame's cost reads the same on a loaded machine.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void ResultsPictureFrameGl(benchmark::State& state) {
  std::filesystem::path cache = std::filesystem::temp_directory_path() / ("pitchrun-bench-results-" + std::to_string(getpid()));
  std::filesystem::create_directories(cache);
  pr::Paths::SetCacheDir(cache);
  pr::Prefs::OpenInMemory();
  std::unique_ptr<pr::GlRenderer> made = pr::bench::OpenBenchWindow(state);
  if (!made) return;
  pr::Engine engine;
  engine.AddSystem(std::move(made));
  pr::app::Options options;
  options.mute = true;
  std::string why;
  pr::app::InstallInterface(engine, options, &why);
  pr::app::InstallSimulation(engine, options);
  engine.SetBuildList(pr::scenes::BuildList());
  double longest = 0, longestCpu = 0, picture = 0, typical = 0, extra = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pr::Random::Seed(3);
    engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
    for (int i = 0; i < 60; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
    auto* registry = engine.scene().FindObjectOfType<pr::EnemyCount>();
    auto* bar = engine.scene().FindObjectOfType<pr::PrisonBar>(true);
    if (!registry || !bar) {
      state.SkipWithError("the match has no capture registry or results");
      return;
    }
    registry->health = -1;
    state.ResumeTiming();
    std::vector<double> frames;
    std::size_t pictureAt = 0, paidAt = 0;
    while (!pr::PrisonBar::revealed && frames.size() < 600) {
      bool hadPicture = bar->screen && bar->screen->sprite.texture;
      auto start = std::chrono::steady_clock::now();
      double cpuStart = ThreadCpuMs();
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
      double ms = Ms(std::chrono::steady_clock::now() - start);
      longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuStart);
      frames.push_back(ms);
      if (!paidAt && pr::PrisonBar::paid) paidAt = frames.size() - 1;
      if (!hadPicture && bar->screen && bar->screen->sprite.texture) {
        picture = std::max(picture, ms);
        pictureAt = frames.size() - 1;
      }
    }
    // The picture's own share of the two frames it takes (drawn at the end of one, read back at
    // the end of the next): each above the mean of the frames just before and just after both.
    if (pictureAt > 1 && pictureAt + 1 < frames.size()) {
      double around = (frames[pictureAt - 2] + frames[pictureAt + 1]) / 2;
      extra = std::max({extra, frames[pictureAt - 1] - around, frames[pictureAt] - around});
    }
    auto worst = std::max_element(frames.begin(), frames.end());
    if (*worst > longest) {
      longest = *worst;
      // Where the longest frame falls, in frames from the payout (the panel's first showing).
      state.counters["longest_frames_after_payout"] = static_cast<double>(worst - frames.begin()) - static_cast<double>(paidAt);
    }
    state.counters["payout_frame_ms"] = std::max(state.counters["payout_frame_ms"].value, frames[paidAt]);
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    typical = frames[frames.size() / 2];
    pr::PngFileWriter::Shared().Flush();
  }
  // The picture's own parts, warm: rendering its camera, reading the pixels back.
  if (auto* bar = engine.scene().FindObjectOfType<pr::PrisonBar>(true); bar && bar->playerCamera) {
    pr::Camera* lens = bar->playerCamera.get();
    double render = 0, read = 0;
    for (int i = 0; i < 5; ++i) {
      lens->gameObject().SetActive(true);
      auto t0 = std::chrono::steady_clock::now();
      lens->Render();
      auto t1 = std::chrono::steady_clock::now();
      auto pixels = lens->targetTexture->ReadPixels();
      auto t2 = std::chrono::steady_clock::now();
      lens->gameObject().SetActive(false);
      render += Ms(t1 - t0);
      read += Ms(t2 - t1);
    }
    state.counters["picture_render_ms"] = render / 5;
    state.counters["picture_readback_ms"] = read / 5;
  }
  // What the main thread would pay if it encoded and wrote the picture itself.
  auto shot = pr::Texture::Filled(1280, 720, pr::Color{0.3f, 0.6f, 0.2f, 1});
  for (int i = 0; i < 1280 * 720; i += 7) shot->mutablePixels()[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(i);
  pr::PngFileWriter writer;
  auto start = std::chrono::steady_clock::now();
  writer.Write(shot, cache / "encode-alone.png");
  writer.Flush();
  state.counters["encode_write_ms_off_thread"] = Ms(std::chrono::steady_clock::now() - start);
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_frame_thread_cpu_ms"] = longestCpu;
  state.counters["picture_frame_ms"] = picture;
  state.counters["median_frame_ms"] = typical;
  state.counters["picture_extra_ms"] = extra;
  state.counters["goal_longest_ms"] = 20;
  pr::Prefs::Close();
  std::filesystem::remove_all(cache);
}
BENCHMARK(ResultsPictureFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
