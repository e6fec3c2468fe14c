/*
 * Shows the accessibility settings and lets the player change them, including binding a new key or
 * pad button to an action. Rebinding runs over several frames: Wait marks a row and pauses the
 * interface focus, Update polls for the first press, and Answer reports the result and ends the
 * wait. The other controls save their change at once through AccessSettings. Each change ends in
 * Refresh, which rewrites every label from the current state, so no label is updated on its own.
 */
#include "meta/AccessibilityPage.h"

#include <cmath>
#include <cstdio>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "meta/AccessSettings.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

/// The dictionary key of a bindable action's name.
std::string ActionKey(InputAction action) { return "act" + std::string(ControlMapping::ActionName(action)); }

// Replaces the first occurrence only; a text without the marker comes back unchanged.
std::string Replace(std::string text, std::string_view marker, const std::string& with) {
  if (std::size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
  return text;
}

std::string Join(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : " / ") + n;
  return all;
}

std::string Fixed(float v, int decimals) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
  return buffer;
}

// A label the scene has not connected is skipped.
void Show(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

}  // namespace

std::string AccessibilityPage::Words(std::string_view key) {
  // Anything stored other than "ru", including nothing, reads as English.
  const std::string lang = Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en";
  return Diction::TextIn(lang, key);
}

void AccessibilityPage::OnEnable() {
  waiting_ = Waiting::None;
  Say("");
  Refresh();
}

void AccessibilityPage::OnDisable() {
  // This must come before waiting_ is cleared, since afterwards the page could no longer tell that
  // it had paused the focus.
  if (waiting()) PauseUiFocus(false);
  waiting_ = Waiting::None;
}

void AccessibilityPage::Refresh() {
  const ControlMapping& m = Input::Mapping();
  for (std::size_t i = 0; i < kRows; ++i) {
    const InputAction a = ControlMapping::kBindable[i];
    std::vector<std::string> keys, pads;
    for (Key k : m.Keys(a)) keys.emplace_back(KeyLabel(k));
    for (PadButton b : m.Pads(a)) pads.emplace_back(PadButtonLabel(b));
    // row_ keeps its value after a wait ends, so the row number alone would not show that it is
    // being rebound.
    const bool here = waiting() && row_ == i;
    Show(keyLabels[i], here && waiting_ == Waiting::Key ? "…" : Join(keys));
    Show(padLabels[i], here && waiting_ == Waiting::Pad ? "…" : Join(pads));
  }
  Show(deadZone, Fixed(m.deadZone(), 2));
  Show(sensitivity, Fixed(m.sensitivity(), 2) + "×");
  Show(gameSpeed, std::to_string(AccessSettings::GameSpeed()) + " %");
  Show(holdToBreakFree, Words(AccessSettings::HoldToBreakFree() ? "accessOn" : "accessOff"));
  Show(tapRate, std::to_string(AccessSettings::HoldTapRate()));
  Show(captions, Words(AccessSettings::Captions() ? "accessOn" : "accessOff"));
  Show(textSize, std::to_string(AccessSettings::TextSize()) + " %");
  Show(calmEffects, Words(AccessSettings::CalmEffects() ? "accessOn" : "accessOff"));
  Show(colourSafe, Words(AccessSettings::ColourSafePalette() ? "accessOn" : "accessOff"));
}

void AccessibilityPage::Say(const std::string& text) { Show(status, text); }

void AccessibilityPage::Wait(Waiting what, std::size_t row) {
  // Keeps row_ a valid index into kBindable, which Update reads later without a check.
  if (row >= kRows) return;
  waiting_ = what;
  row_ = row;
  // The press that chose the row is not its new key.
  since_ = Time::FrameCount();
  // The pause lasts across frames, so each way out of the wait has to lift it: Answer,
  // RestoreDefaults and OnDisable do.
  PauseUiFocus(true);
  const std::string action = Words(ActionKey(ControlMapping::kBindable[row]));
  Say(Replace(Words(what == Waiting::Key ? "accessPressKey" : "accessPressPad"), "{0}", action));
  Refresh();
}

void AccessibilityPage::RebindKey(std::size_t row) { Wait(Waiting::Key, row); }
void AccessibilityPage::RebindPad(std::size_t row) { Wait(Waiting::Pad, row); }

void AccessibilityPage::Update() {
  // A row chosen in frame 100 accepts presses from frame 101 on.
  if (!waiting() || Time::FrameCount() <= since_) return;
  ControlMapping& m = Input::Mapping();
  const InputAction action = ControlMapping::kBindable[row_];
  if (waiting_ == Waiting::Key) {
    const Key key = Input::FirstKeyPressed();
    if (key == Key::Unknown) return;
    // BindKey judges the press, and its result decides what Answer saves and says.
    Answer(m.BindKey(action, key), std::string(KeyLabel(key)));
  } else {
    PadButton button{};
    if (!Input::FirstPadPressed(&button)) return;
    Answer(m.BindPad(action, button), std::string(PadButtonLabel(button)));
  }
}

void AccessibilityPage::Answer(ControlMapping::Result result, const std::string& name) {
  // Any answer ends the wait, a refusal too, so the player has to choose the row again to try
  // another key.
  waiting_ = Waiting::None;
  PauseUiFocus(false);
  using Status = ControlMapping::Status;
  switch (result.status) {
    case Status::Bound:
      // Only a successful binding is written to the store.
      AccessSettings::SaveControls();
      Say(Words("accessSaved"));
      break;
    case Status::Taken:
      // {0} is the key or button just pressed, {1} the action that already holds it.
      Say(Replace(Replace(Words("accessTaken"), "{0}", name), "{1}", Words(ActionKey(result.holder))));
      break;
    case Status::Reserved:
    case Status::NotBindable:
      Say(Replace(Words("accessReserved"), "{0}", name));
      break;
  }
  Refresh();
}

void AccessibilityPage::RestoreDefaults() {
  // Defaults can be restored in the middle of a wait, which is then dropped without an answer.
  if (waiting()) PauseUiFocus(false);
  waiting_ = Waiting::None;
  Input::Mapping().RestoreDefaults();
  AccessSettings::SaveControls();
  Say(Words("accessRestored"));
  Refresh();
}

void AccessibilityPage::StepDeadZone(int steps) {
  ControlMapping& m = Input::Mapping();
  // 0.05 has no exact binary form, so the sum is rounded to hundredths to stop repeated steps from
  // drifting: 0.15 and one step give 0.20. Negative steps lower it.
  m.SetDeadZone(std::round((m.deadZone() + 0.05f * static_cast<float>(steps)) * 100.0f) / 100.0f);
  AccessSettings::SaveControls();
  Refresh();
}

void AccessibilityPage::StepSensitivity(int steps) {
  ControlMapping& m = Input::Mapping();
  // No rounding is needed here, because quarters are exact in a float.
  m.SetSensitivity(m.sensitivity() + 0.25f * static_cast<float>(steps));
  AccessSettings::SaveControls();
  Refresh();
}

void AccessibilityPage::NextGameSpeed() {
  // This saves the speed without touching the running clock; ApplyGameSpeed reads it when its
  // scene wakes.
  AccessSettings::NextGameSpeed();
  Refresh();
}

void AccessibilityPage::ToggleHoldToBreakFree() {
  AccessSettings::SetHoldToBreakFree(!AccessSettings::HoldToBreakFree());
  Refresh();
}

void AccessibilityPage::ToggleCaptions() {
  AccessSettings::SetCaptions(!AccessSettings::Captions());
  Refresh();
}

void AccessibilityPage::NextTextSize() {
  // Unlike the game speed, the new size is also applied to the interface at once.
  AccessSettings::NextTextSize();
  Refresh();
}

void AccessibilityPage::ToggleCalmEffects() {
  // This flips the value in effect, which may come from the desktop. If reduced motion is
  // requested and nothing is saved, the first press stores off, and the stored choice counts from
  // then on.
  AccessSettings::SetCalmEffects(!AccessSettings::CalmEffects());
  Refresh();
}

void AccessibilityPage::ToggleColourSafePalette() {
  AccessSettings::SetColourSafePalette(!AccessSettings::ColourSafePalette());
  Refresh();
}

void AccessibilityPage::NextTapRate() {
  // The rate goes round 4, 6, 8 and can be changed while hold-to-break-free is off.
  AccessSettings::NextHoldTapRate();
  Refresh();
}

}  // namespace pr
