/*
 * Runs engine frames with the durations a ReplaySession hands out and calls AfterFrame after each,
 * which is what moves the session on. Headless, frames run back to back; in a window, real time
 * multiplied by the bar's speed fills a budget that recorded frames are paid from. Ticks in which
 * no recorded frame falls due run a paused one instead, so the bar can still be used.
 */
#include "app/ReplayLoop.h"

#include <cmath>
#include <cstdio>

#include "app/ReplayBar.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/time/FramePacer.h"

namespace pr::app {
namespace {

// A slow machine at 4× falls behind rather than piling up frames it cannot show.
constexpr int kMostFramesPerTick = 8;
constexpr int kWindowRate = 30;

bool LimitReached(Engine& engine, const Options& options) {
  if (engine.quitRequested()) return true;
  if (options.frames && engine.frameCount() >= *options.frames) return true;
  if (options.seconds && engine.clock().unscaledNow >= *options.seconds - 1e-9) return true;
  return false;
}

void RunHeadless(Engine& engine, const Options& options, ReplaySession& session) {
  while (!LimitReached(engine, options) && !session.over()) {
    engine.RunFrame(session.NextFrameTime());
    session.AfterFrame();
  }
}

void RunWatched(Engine& engine, const Options& options, ReplaySession& session) {
  ReplayBar& bar = ReplayBar::For(engine, session);
  InputSystem* input = engine.FindSystem<InputSystem>();
  std::unique_ptr<PacingClock> realTime = PacingClock::System();
  FramePacer pacer(*realTime);
  pacer.NextFrame();
  double budget = 0;
  // A timed watch (--seconds, --frames) ends with the replay, since its clock stops there.
  const bool timed = options.seconds || options.frames;
  while (!LimitReached(engine, options) && !bar.leaving() && !(timed && session.over())) {
    pacer.SetTargetRate(options.fps.value_or(kWindowRate));
    double real = pacer.NextFrame();
    // Until the match is built there is nothing recorded to pace, so one frame runs per tick,
    // whatever the speed or pause.
    if (!session.started()) {
      engine.RunFrame(session.NextFrameTime());
      session.AfterFrame();
      continue;
    }
    int ran = 0;
    if (!bar.paused() && !session.over()) {
      // At 4× a tick of 1/30 s adds about 0.133 s, enough for about four recorded frames of 1/30
      // s; at 0.5× a frame falls due every second tick or so. What is left over carries to the
      // next tick.
      budget += real * bar.speed();
      // Pause is tested again for each frame because the bar reads its input while the engine runs
      // one.
      while (ran < kMostFramesPerTick && !session.over() && !bar.paused() && budget >= session.NextFrameTime()) {
        budget -= session.NextFrameTime();
        engine.RunFrame(session.NextFrameTime());
        session.AfterFrame();
        ++ran;
      }
      if (ran == kMostFramesPerTick) budget = 0;
    }
    if (ran == 0) {
      if (input) input->HoldGameInput(true);
      engine.RunPausedFrame();
      if (input) input->HoldGameInput(false);
    }
  }
}

}  // namespace

// Rounds down and takes negatives as zero: 125.9 gives "2:05". Minutes are not split into hours,
// so 3700 gives "61:40".
std::string ReplayClock(double seconds) {
  long long whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

bool RunReplayLoop(Engine& engine, const Options& options, ReplaySession& session) {
  if (options.headless) RunHeadless(engine, options, session);
  else RunWatched(engine, options, session);
  return !session.mismatchFrame();
}

}  // namespace pr::app
