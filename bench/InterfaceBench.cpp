// Costs of the interface, input and sound: an interface frame of the demonstration panel
// (layout, pointer events, draw list) at the normal and the largest text size, fitting a text
// whose words change every frame, reading an input script, making each clip at start-up, and
// baking the commentary's outline into its glyphs (once per size and width, when first shown or
// when the scene's texts are prepared).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/ClipRecipes.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/Font.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/dev/DevScenes.h"

namespace {

/// A frame of the engine holding only the demonstration's interface, a finger on the joystick, at
/// the text size of the argument (percent).
void InterfaceFrame(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  {
    pr::Engine engine;
    auto* renderer = new pr::NullRenderer({1280, 720});
    engine.AddSystem(std::unique_ptr<pr::Renderer>(renderer));
    engine.AddSystem(std::make_unique<pr::InputSystem>());
    engine.AddSystem(std::make_unique<pr::UiSystem>());
    engine.SetBuildList({{"Bench", [](pr::Scene& s) { pr::scenes::BuildDemoInterface(s); }}});
    engine.LoadSceneNow(0);
    engine.FindSystem<pr::UiSystem>()->SetTextSize(static_cast<float>(state.range(0)) / 100.0f);
    pr::VirtualController::Touch(1, pr::TouchPhase::Began, {175, 555});
    engine.RunFrame(pr::Time::kHeadlessFrameTime);
    float x = 0;
    for (auto _ : state) {
      x = x > 80 ? -80 : x + 7;
      pr::VirtualController::Touch(1, pr::TouchPhase::Moved, {175 + x, 555});
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
    }
    const pr::UiDrawList& list = engine.FindSystem<pr::UiSystem>()->lastDrawList();
    state.counters["draw_commands"] = static_cast<double>(list.commands.size());
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  }
  pr::Prefs::Close();
}
BENCHMARK(InterfaceFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// The letter size of a text whose words change every frame (a run timer), at twice its size in a
/// box too small for that: each change searches for the size that fits anew.
void FitChangingText(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  {
    pr::Engine engine;
    engine.AddSystem(std::make_unique<pr::NullRenderer>(pr::PixelSize{1280, 720}));
    engine.AddSystem(std::make_unique<pr::UiSystem>());
    pr::Text* text = nullptr;
    engine.SetBuildList({{"Bench", [&text](pr::Scene& s) {
                            pr::GameObject& canvas = pr::widgets::AddCanvas(s);
                            text = pr::widgets::AddText(canvas.transform(), "Timer", pr::Anchor::Center, {}, {210, 62}, "00:00:000", 30)
                                       .GetComponent<pr::Text>();
                          }}});
    engine.LoadSceneNow(0);
    pr::UiSystem& ui = *engine.FindSystem<pr::UiSystem>();
    ui.SetTextSize(2);
    ui.Layout();
    const pr::RectTransform& rect = *text->GetComponent<pr::RectTransform>();
    int ms = 0;
    for (auto _ : state) {
      ms = (ms + 33) % 60000;
      text->text = "00:" + std::to_string(10 + ms / 1000) + ":" + std::to_string(100 + ms % 900);
      benchmark::DoNotOptimize(text->DrawnPixelHeight(rect));
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(FitChangingText)->Unit(benchmark::kMicrosecond);

/// The commentary's letters (38 px) with their 3 px outline baked in, from a fresh bake of the font.
void BakeOutline(benchmark::State& state) {
  const std::shared_ptr<pr::Font>& font = pr::Font::Default();
  for (auto _ : state) {
    state.PauseTiming();
    std::shared_ptr<pr::Font> face = pr::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 38);
    state.ResumeTiming();
    if (!face || !face->Outlined(3)) state.SkipWithError("no font to outline");
  }
  state.counters["glyphs"] = static_cast<double>(font->glyphCount());
}
BENCHMARK(BakeOutline)->Unit(benchmark::kMillisecond);

void ParseInputScript(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += std::to_string(i * 0.1) + " joystick 0.5 -0.5\n" + std::to_string(i * 0.1) + " tap  # photo\n";
  for (auto _ : state) benchmark::DoNotOptimize(pr::ParseInputScript(text, "bench.input"));
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(ParseInputScript)->Unit(benchmark::kMicrosecond);

template <std::vector<float> (*Make)()>
void SynthesizeClip(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Make());
}
BENCHMARK(SynthesizeClip<pr::recipes::CrowdMurmur>)->Name("SynthesizeClip/crowd_murmur")->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesizeClip<pr::recipes::CrowdRoar>)->Name("SynthesizeClip/crowd_roar")->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesizeClip<pr::recipes::Cheer>)->Name("SynthesizeClip/cheer")->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesizeClip<pr::recipes::Whistle>)->Name("SynthesizeClip/whistle")->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesizeClip<pr::recipes::MenuMusic>)->Name("SynthesizeClip/menu_music")->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesizeClip<pr::recipes::Shutter>)->Name("SynthesizeClip/shutter")->Unit(benchmark::kMillisecond);

}  // namespace
