/*
 * Serves frame time from whichever Clock is bound, through one global pointer; an idle clock
 * stands in when none is.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {
Clock g_idleClock;
Clock* g_clock = &g_idleClock;
}  // namespace

void Time::Bind(Clock* clock) { g_clock = clock ? clock : &g_idleClock; }
// Inside a physics step this gives the step's 0.02 s, whatever the frame took.
float Time::Delta() { return g_clock->inFixedStep ? kFixedStep : g_clock->delta; }
float Time::UnscaledDelta() { return g_clock->unscaledDelta; }
double Time::Now() { return g_clock->now; }
double Time::UnscaledNow() { return g_clock->unscaledNow; }
float Time::Scale() { return g_clock->scale; }
void Time::SetScale(float scale) { g_clock->scale = scale < 0 ? 0 : scale; }
float Time::GameSpeed() { return g_clock->gameSpeed; }
void Time::SetGameSpeed(float speed) {
  // A NaN would slip through clamp, so non-finite speeds become 1; 0.2 becomes 0.5.
  g_clock->gameSpeed = std::isfinite(speed) ? std::clamp(speed, 0.5f, 1.0f) : 1.0f;
}
long long Time::FrameCount() { return g_clock->frame; }

}  // namespace pr
