#pragma once
// The settings' accessibility page: every action of play rebound by pressing the new key or
// gamepad button (a clash is named and refused), the defaults back, the stick's dead zone and
// sensitivity, the game speed, hold to break free, captions, calmer effects and the colour-blind-safe
// kits. Every change is saved at once.
#include <array>
#include <string>

#include "platform/input/ControlMapping.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace pr {

class AccessibilityPage : public Component {
 public:
  static constexpr std::size_t kRows = ControlMapping::kBindable.size();
  /// Scene: the key and the gamepad button each action answers to, one row per bindable action.
  std::array<Ref<Text>, kRows> keyLabels;
  std::array<Ref<Text>, kRows> padLabels;
  Ref<Text> deadZone, sensitivity, gameSpeed, holdToBreakFree, tapRate, captions, textSize, calmEffects, colourSafe;
  /// Scene: what the page asks for or answers (press a key, a clash, saved).
  Ref<Text> status;

  /// Row `row` waits for its new key (or gamepad button) from the next frame on.
  void RebindKey(std::size_t row);
  void RebindPad(std::size_t row);
  void RestoreDefaults();
  /// Steps of 0.05 (dead zone) and 0.25 (sensitivity).
  void StepDeadZone(int steps);
  void StepSensitivity(int steps);
  void NextGameSpeed();
  void ToggleHoldToBreakFree();
  void NextTapRate();
  void ToggleCaptions();
  void NextTextSize();
  void ToggleCalmEffects();
  void ToggleColourSafePalette();

  /// Whether a row waits for a key or button.
  bool waiting() const { return waiting_ != Waiting::None; }

  /// Each time the page opens: the current values, nothing waiting.
  void OnEnable() override;
  void OnDisable() override;
  /// Each frame: takes the awaited key or button.
  void Update() override;

  /// The words of `key` in the chosen language.
  static std::string Words(std::string_view key);

 private:
  enum class Waiting { None, Key, Pad };
  void Wait(Waiting what, std::size_t row);
  void Answer(ControlMapping::Result result, const std::string& name);
  void Refresh();
  void Say(const std::string& text);
  Waiting waiting_ = Waiting::None;
  std::size_t row_ = 0;
  long long since_ = 0;
};

}  // namespace pr
