// What the lessons cost a player: a drawn lesson frame at 1280×720 with its panel and ghost on
// whatever OpenGL the display offers (llvmpipe under Xvfb; goal: 60 frames a second or more), and,
// headless, the wait from one lesson's goal to the next lesson's first frame, the loading screen's
// second of game time included (goal: under 300 ms). Run under scripts/with-display.
#include <benchmark/benchmark.h>

#include <chrono>

#include "SceneFrames.h"
#include "app/Setup.h"
#include "core/PointCounter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "scenes/Scenes.h"
#include "tutorial/StudyUI.h"

namespace {


void LessonFrameGl(benchmark::State& state) {
  pr::bench::DrawSceneFrames(state, pr::scenes::BuildList()[static_cast<std::size_t>(state.range(0))].name);
}
// Build places 4 … 7: "Study1" … "Study4".
BENCHMARK(LessonFrameGl)->DenseRange(4, 7)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/// Meets the goal of the lesson on screen, as its tally would.
void ReachGoal(pr::Engine& engine, int lesson) {
  switch (lesson) {
    case 4:
      // A flag is carried on the run: standing, he would put it down.
      pr::VirtualController::SetJoystick({0, 1});
      if (auto* p = engine.scene().FindObjectOfType<pr::Player>()) p->withflag = true;
      break;
    case 5: pr::PointCounter::kills = 2; break;
    case 6: pr::PointCounter::stars = 2; break;
    default: pr::PointCounter::goals = 1; break;
  }
}

/// From a lesson's goal to the end of the first frame of the next lesson (its starts run).
void LessonToNextLesson(benchmark::State& state) {
  pr::Prefs::OpenInMemory();
  {
    pr::Engine engine;
    engine.AddSystem(std::make_unique<pr::NullRenderer>(pr::PixelSize{1280, 720}));
    pr::app::Options options;
    options.headless = true;
    std::string why;
    pr::app::InstallInterface(engine, options, &why);
    pr::app::InstallSimulation(engine, options);
    engine.SetBuildList(pr::scenes::BuildList());
    const int from = static_cast<int>(state.range(0));
    for (auto _ : state) {
      state.PauseTiming();
      engine.LoadSceneNow(from);
      for (int i = 0; i < 3; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      const std::string here = engine.scene().name();
      state.ResumeTiming();
      ReachGoal(engine, from);
      // Bounded, so a lesson that never finishes shows as a long wait instead of a hang.
      for (int f = 0; f < 300 && engine.scene().name() == here; ++f) engine.RunFrame(pr::Time::kHeadlessFrameTime);
      engine.RunFrame(pr::Time::kHeadlessFrameTime);
      state.PauseTiming();
      pr::VirtualController::SetJoystick({});
      if (engine.scene().name() == here) state.SkipWithError("the lesson did not go on");
      state.SetLabel(here + " -> " + engine.scene().name());
      state.ResumeTiming();
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(LessonToNextLesson)->DenseRange(4, 7)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
