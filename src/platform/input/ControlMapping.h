#pragma once
// Which key or gamepad button does what, and how the stick answers. The player can rebind every
// action of play; a key or button does one action only, so a clash is refused, never shared.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"

namespace pr {

class ControlMapping {
 public:
  /// The actions a player may rebind, in the order the settings list them.
  static constexpr std::array<InputAction, 8> kBindable = {
      InputAction::MoveLeft, InputAction::MoveRight, InputAction::MoveUp, InputAction::MoveDown,
      InputAction::Tap,      InputAction::Hold,      InputAction::Back,   InputAction::Pause};
  static constexpr float kDefaultDeadZone = 0.18f;
  static constexpr float kDefaultSensitivity = 1.0f;

  /// The defaults: arrows and WASD move, Space taps, either Shift holds, Escape goes back, P
  /// pauses; A taps, B or X holds, Start goes back, Back pauses, the d-pad moves. F11 toggles
  /// fullscreen and cannot be rebound.
  ControlMapping();

  InputAction OfKey(Key key) const;
  InputAction OfPad(PadButton button) const;
  const std::vector<Key>& Keys(InputAction action) const { return keys_[Index(action)]; }
  const std::vector<PadButton>& Pads(InputAction action) const { return pads_[Index(action)]; }

  enum class Status { Bound, Taken, Reserved, NotBindable };
  struct Result {
    Status status = Status::Bound;
    /// With Taken: the action that already has the key or button.
    InputAction holder = InputAction::None;
  };
  /// `action` answers to `key` alone from now on, unless another action has it (Taken) or the
  /// menus and the game keep it for themselves (Reserved: Enter, Tab, F, F11). Binding a key the
  /// action already has is Bound and leaves it the only one.
  Result BindKey(InputAction action, Key key);
  Result BindPad(InputAction action, PadButton button);
  void RestoreDefaults();
  bool IsDefault() const;

  /// Radius of the stick's dead zone, 0 … 0.6 of full deflection.
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone);
  /// How far a deflection reaches: 0.5 … 2 times, clamped at full.
  float sensitivity() const { return sensitivity_; }
  void SetSensitivity(float sensitivity);
  /// A raw stick reading (-1 … 1 per axis, y up) through the dead zone and the sensitivity.
  Vec2 ShapeStick(Vec2 raw) const;

  /// The bindings as text ("Tap=Space,A;..." with keys and pad buttons by name, pads after '|').
  std::string Save() const;
  /// Reads Save's text over the defaults; a damaged entry keeps its default, and text in which
  /// two actions share a key or button gives the defaults throughout.
  void Load(std::string_view text);

  static bool IsBindable(InputAction action);
  static bool IsReservedKey(Key key);
  /// "Tap", "Hold", ... as used in Save's text.
  static std::string_view ActionName(InputAction action);

 private:
  static constexpr std::size_t kActionCount = static_cast<std::size_t>(InputAction::Count);
  static std::size_t Index(InputAction a) { return static_cast<std::size_t>(a); }
  bool HasClash() const;
  std::array<std::vector<Key>, kActionCount> keys_;
  std::array<std::vector<PadButton>, kActionCount> pads_;
  float deadZone_ = kDefaultDeadZone;
  float sensitivity_ = kDefaultSensitivity;
};

/// What the default mapping does with a key or button.
InputAction ActionOfKey(Key key);
InputAction ActionOfPadButton(PadButton button);
/// Joystick axes from the move actions that are held: x right, y up, inside the unit circle
/// (a diagonal is (0.707, 0.707), opposite keys cancel).
Vec2 AxesFromMoves(bool left, bool right, bool up, bool down);
/// A raw stick reading (-1 … 1 per axis, y up) with a radial dead zone; beyond it the length is
/// rescaled so the stick still reaches 1.
Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone = ControlMapping::kDefaultDeadZone);

}  // namespace pr
