/*
 * Feeds queued contributions into the slider, whose value is the gauge's only store. Update takes
 * one from the front while no phase runs and no climb is under way, and AddMaddness climbs to the
 * value Target gives. When the climb reaches a hundred, it asks LevelStart for a stage change and
 * stops.
 */
#include "pitch/MoneyMaddnessScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/PointCounter.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/LevelStart.h"

namespace pr {

namespace {

constexpr float kThreshold = 100;
// Each step covers a share of the remaining way, so aiming at the target itself would only creep
// towards it.
constexpr float kOvershoot = 0.04f;  // lets the climb pass its target and end
constexpr float kClimbRate = 2;      // share of the way per second
constexpr float kCeiling = 500;
constexpr float kAfterCeiling = 401;

}  // namespace

void MoneyMaddnessScale::AddMaddnessPoints(float f) { RunFeeds::AddMaddnessPoints(f); }

std::string MoneyMaddnessScale::Format00(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%02.0f", static_cast<double>(v));
  return text;
}

float MoneyMaddnessScale::Target(float g, float v) {
  const float within = std::fmod(g, kThreshold);
  // From 80, adding 30 stops at 100 and drops the other 10; from 120, it gives 150.
  if (v + within >= kThreshold) return g + (kThreshold - within);
  return g + v;
}

void MoneyMaddnessScale::Start() { values.clear(); }

void MoneyMaddnessScale::Update() {
  if (PointCounter::madness || values.empty() || busy_) return;
  const float v = values.front();
  values.pop_front();
  StartRoutine(AddMaddness(v), "AddMaddness");
}

Routine MoneyMaddnessScale::AddMaddness(float value) {
  ShowPanel(true);
  busy_ = true;
  float g = Gauge();
  if (numValue) numValue->text = "+" + Format00(value);
  const float t = Target(g, value);
  while (g < t) {
    g += (t + kOvershoot - g) * std::min(1.0f, kClimbRate * Time::Delta());
    SetGauge(g);
    // Compares the whole part, so 100.02 counts as the hundred.
    if (static_cast<long long>(g) % static_cast<long long>(kThreshold) == 0) {
      // Steps off the multiple, so the next climb starts at 101.02 and doesn't trigger the same
      // hundred again.
      g += 1;
      SetGauge(g);
      if (LevelStart* stages = lvlinfo.get()) stages->StageChange(stages->mstage);
      busy_ = false;
      ShowPanel(false);
      // From 501 the gauge falls back to 401, so 500 is the next hundred once more.
      if (g >= kCeiling) SetGauge(g = kAfterCeiling);
      break;
    }
    co_await NextFrame();
  }
  busy_ = false;
  if (values.empty()) ShowPanel(false);
}

float MoneyMaddnessScale::Gauge() const { return slider ? slider->value : 0; }

void MoneyMaddnessScale::SetGauge(float g) {
  if (Slider* s = slider.get()) {
    s->value = g;
    s->ApplyToFill();
  }
  if (ValueAll) ValueAll->text = Format00(g);
}

void MoneyMaddnessScale::ShowPanel(bool shown) {
  if (maddnesUI) maddnesUI->SetActive(shown);
}

}  // namespace pr
