/*
 * Turns the object and moves its local height along a sine around the height it had at Start.
 */
#include "pitch/StarSpin.h"

#include <cmath>
#include <numbers>

#include "platform/time/Time.h"

namespace pr {

void StarSpin::Start() { baseY_ = transform().localPosition.y; }

void StarSpin::Update() {
  const float dt = Time::Delta();
  // Wrapped to one bob, so the phase stays small and keeps its float precision.
  phase_ = std::fmod(phase_ + dt * bobRate, 1.0f);
  transform().Rotate({0, turnSpeed * dt, 0});
  transform().localPosition.y = baseY_ + bobHeight * std::sin(2 * std::numbers::pi_v<float> * phase_);
}

}  // namespace pr
