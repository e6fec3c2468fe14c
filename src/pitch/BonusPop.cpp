/*
 * Runs a coroutine on each enable that scales the object along the ScaleAt curve, relative to the
 * scale saved in Awake. The previous run is stopped first, so two pops never write the scale at
 * once.
 */
#include "pitch/BonusPop.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace pr {

float BonusPop::ScaleAt(float progress, float overshoot) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  // Up past 1 in the first 60 %, then back down to rest.
  constexpr float kPeak = 0.6f;
  // Both branches meet at 1 + overshoot: with 0.25 the scale is 1.25 at t = 0.6, 1.125 at 0.8 and
  // 1 at the end.
  if (t < kPeak) return (1 + overshoot) * std::sin(t / kPeak * 1.5707963f);
  return 1 + overshoot * (1 - (t - kPeak) / (1 - kPeak));
}

void BonusPop::Awake() { restScale_ = transform().localScale; }

void BonusPop::OnEnable() {
  StopAllRoutines();
  StartRoutine(Pop(), "Pop");
}

Routine BonusPop::Pop() {
  float elapsed = 0;
  while (elapsed < popSeconds) {
    transform().localScale = restScale_ * std::max(ScaleAt(elapsed / popSeconds, overshoot), 0.01f);
    co_await NextFrame();
    elapsed += Time::Delta();
  }
  // The loop ends without drawing progress 1, so the exact rest scale is set here.
  transform().localScale = restScale_;
}

}  // namespace pr
