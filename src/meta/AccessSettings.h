#pragma once
// The accessibility settings: the controls' bindings, the stick, the game speed and
// hold-to-break-free. Saved under keys of their own; none of them marks a run or its results.
#include <array>
#include <string>

#include "platform/input/ControlMapping.h"
#include "platform/scene/Component.h"

namespace pr {

class AccessSettings {
 public:
  /// The game speeds offered, in percent of normal time.
  static constexpr std::array<int, 4> kSpeeds = {100, 90, 80, 70};
  /// Escape taps per second while the tap control is held.
  static constexpr std::array<int, 3> kTapRates = {4, 6, 8};

  /// Percent as saved, one of kSpeeds (anything else reads 100).
  static int GameSpeed();
  static void SetGameSpeed(int percent);
  /// The next speed in kSpeeds after the saved one, round.
  static void NextGameSpeed();
  static bool HoldToBreakFree();
  static void SetHoldToBreakFree(bool on);
  /// One of kTapRates (anything else reads the middle one).
  static int HoldTapRate();
  static void NextHoldTapRate();

  static bool Captions();
  static void SetCaptions(bool on);

  /// The text and interface sizes offered, in percent.
  static constexpr std::array<int, 4> kTextSizes = {100, 125, 150, 200};
  /// One of kTextSizes (anything else reads 100).
  static int TextSize();
  /// Saves `percent` (one of kTextSizes, else 100) and shows every canvas at it at once.
  static void SetTextSize(int percent);
  /// Saves the next size after the saved one, round, and shows every canvas at it at once.
  static void NextTextSize();
  /// Shows the current engine's interface at the saved size.
  static void ApplyTextSize();
  /// No camera sway, fewer than three big flashes a second, smaller and dimmer fireworks and
  /// confetti. Until the player chooses, on when the desktop asks for reduced motion.
  static bool CalmEffects();
  static void SetCalmEffects(bool on);
  /// Kits and jackets in colours told apart with any colour vision (blue, orange, black, white).
  static bool ColourSafePalette();
  static void SetColourSafePalette(bool on);

  /// Loads the saved bindings and stick into the current engine's input.
  static void ApplyControls();
  /// Saves the current engine's bindings and stick.
  static void SaveControls();

  /// "speed80,hold6,captions,calm,palette" for the report: the assists that are on, or "none".
  static std::string AssistsOn();
};

/// Loads the saved controls when it is created (the boot scene carries one).
class ApplyControls : public Component {
 public:
  void Awake() override { AccessSettings::ApplyControls(); }
};

/// Shows the interface at the saved text size when it is created (the boot scene carries one).
class ApplyTextSize : public Component {
 public:
  void Awake() override { AccessSettings::ApplyTextSize(); }
};

/// Turns the flash limiter on for its scene when calmer effects are on, off once the scene goes.
class ApplyCalmEffects : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

/// Runs its scene at the saved game speed, and normal time again once the scene goes.
class ApplyGameSpeed : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace pr
