/*
 * Reads and writes the accessibility choices directly in the preference store, with no copy kept
 * here, so a getter always reflects the last save. Numbers limited to a list are checked on
 * reading, and a value outside it falls back to a default. Saving alone does not change the
 * running game, except for text size: controls, speed and calm effects take hold when the Apply
 * functions or components run.
 */
#include "meta/AccessSettings.h"

#include <algorithm>

#include "core/FlashLimiter.h"
#include "core/SavedKeys.h"
#include "platform/device/ReducedMotion.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

template <std::size_t N>
bool Offered(const std::array<int, N>& values, int v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

template <std::size_t N>
int After(const std::array<int, N>& values, int v) {
  auto it = std::find(values.begin(), values.end(), v);
  // The last value and one not in the list both lead to the front: 70 is followed by 100, and so
  // is an unlisted 85.
  return it == values.end() || it + 1 == values.end() ? values.front() : *(it + 1);
}

}  // namespace

int AccessSettings::GameSpeed() {
  int v = Prefs::GetInt(keys::GameSpeed, 100);
  return Offered(kSpeeds, v) ? v : 100;
}

void AccessSettings::SetGameSpeed(int percent) { Prefs::SetInt(keys::GameSpeed, Offered(kSpeeds, percent) ? percent : 100); }

// GameSpeed has already turned an unlisted value into 100, so a stored 85 moves on to 90.
void AccessSettings::NextGameSpeed() { SetGameSpeed(After(kSpeeds, GameSpeed())); }

bool AccessSettings::HoldToBreakFree() { return Prefs::GetInt(keys::HoldToBreakFree, 0) == 1; }

void AccessSettings::SetHoldToBreakFree(bool on) { Prefs::SetInt(keys::HoldToBreakFree, on ? 1 : 0); }

int AccessSettings::HoldTapRate() {
  int v = Prefs::GetInt(keys::HoldTapRate, kTapRates[1]);
  return Offered(kTapRates, v) ? v : kTapRates[1];
}

void AccessSettings::NextHoldTapRate() { Prefs::SetInt(keys::HoldTapRate, After(kTapRates, HoldTapRate())); }

bool AccessSettings::Captions() { return Prefs::GetInt(keys::Captions, 0) == 1; }

void AccessSettings::SetCaptions(bool on) { Prefs::SetInt(keys::Captions, on ? 1 : 0); }

int AccessSettings::TextSize() {
  int v = Prefs::GetInt(keys::TextSize, 100);
  return Offered(kTextSizes, v) ? v : 100;
}

void AccessSettings::SetTextSize(int percent) {
  Prefs::SetInt(keys::TextSize, Offered(kTextSizes, percent) ? percent : 100);
  ApplyTextSize();
}

void AccessSettings::NextTextSize() { SetTextSize(After(kTextSizes, TextSize())); }

void AccessSettings::ApplyTextSize() {
  // With no engine running the size is only saved, and a later call has to show it.
  if (Engine::HasCurrent()) UiSystem::For(Engine::Current()).SetTextSize(static_cast<float>(TextSize()) / 100.0f);
}

bool AccessSettings::CalmEffects() {
  // A missing key means the player never chose. A stored 0 is a choice, and it wins over a desktop
  // that asks for reduced motion.
  if (Prefs::HasKey(keys::CalmEffects)) return Prefs::GetInt(keys::CalmEffects) == 1;
  return ReducedMotion::Requested();
}

void AccessSettings::SetCalmEffects(bool on) { Prefs::SetInt(keys::CalmEffects, on ? 1 : 0); }

bool AccessSettings::ColourSafePalette() { return Prefs::GetInt(keys::ColourSafe, 0) == 1; }

void AccessSettings::SetColourSafePalette(bool on) { Prefs::SetInt(keys::ColourSafe, on ? 1 : 0); }

void AccessSettings::ApplyControls() {
  ControlMapping& m = Input::Mapping();
  m.Load(Prefs::GetString(keys::Bindings));
  m.SetDeadZone(Prefs::GetFloat(keys::StickDeadZone, ControlMapping::kDefaultDeadZone));
  m.SetSensitivity(Prefs::GetFloat(keys::StickSensitivity, ControlMapping::kDefaultSensitivity));
}

void AccessSettings::SaveControls() {
  const ControlMapping& m = Input::Mapping();
  Prefs::SetString(keys::Bindings, m.Save());
  Prefs::SetFloat(keys::StickDeadZone, m.deadZone());
  Prefs::SetFloat(keys::StickSensitivity, m.sensitivity());
}

std::string AccessSettings::AssistsOn() {
  std::string on;
  if (GameSpeed() != 100) on += "speed" + std::to_string(GameSpeed());
  // The comma goes in only when something precedes it. The std::string around "hold" is needed
  // because two plain character pointers cannot be added.
  if (HoldToBreakFree()) on += (on.empty() ? "" : ",") + std::string("hold") + std::to_string(HoldTapRate());
  if (Captions()) on += (on.empty() ? "" : ",") + std::string("captions");
  if (CalmEffects()) on += (on.empty() ? "" : ",") + std::string("calm");
  if (ColourSafePalette()) on += (on.empty() ? "" : ",") + std::string("palette");
  return on.empty() ? "none" : on;
}

void ApplyCalmEffects::Awake() {
  // The flag is read once here, so a change of the setting reaches the limiter when the next scene
  // with this component wakes.
  FlashLimiter::on = AccessSettings::CalmEffects();
  FlashLimiter::Shared().Clear();
}

// The flag is static and would otherwise stay on in scenes that do not carry this component.
void ApplyCalmEffects::OnDestroy() { FlashLimiter::on = false; }

// The setter takes a factor, not a percentage: 80 becomes 0.8.
void ApplyGameSpeed::Awake() { Time::SetGameSpeed(static_cast<float>(AccessSettings::GameSpeed()) / 100.0f); }

// The speed is global, so this has to run before the next scene's Awake, or it would overwrite the
// speed set there.
void ApplyGameSpeed::OnDestroy() { Time::SetGameSpeed(1); }

}  // namespace pr
