#pragma once
// Our own names for keys, gamepad buttons and touches, so no SDL type reaches game code.
#include <cstdint>
#include <string_view>

#include "platform/math/Math.h"

namespace pr {

/// The keys the game knows (physical positions: WASD stays WASD on any layout).
enum class Key : std::uint8_t {
  Unknown,
  Left, Right, Up, Down,
  Space, LeftShift, RightShift, Escape, Enter, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};

/// Gamepad buttons, named by position as in SDL's game controller mapping.
/// The kind of device the player used last: what on-screen help should name.
enum class InputDevice : std::uint8_t { Pointer, Keyboard, Gamepad };

enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

/// What the game does with a key or button.
enum class InputAction : std::uint8_t {
  None,
  MoveLeft, MoveRight, MoveUp, MoveDown,  // joystick axes
  Tap,                                    // photo / escape tap
  Hold,                                   // the hold button
  Back,                                   // leave a screen
  ToggleFullscreen,
  Pause,                                  // pause a run
  Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

/// One finger (or the mouse, id 0) in this frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Window pixels, origin at the top-left corner, y down.
  Vec2 position;
  /// Pixels moved since the last frame.
  Vec2 deltaPosition;
};

/// The mouse acts as this touch while its left button is down.
inline constexpr int kMouseTouchId = 0;

std::string_view KeyName(Key key);
/// The key with this name ("Escape", "Space", "W", "F11"; any case), or Key::Unknown.
Key KeyByName(std::string_view name);
std::string_view PadButtonName(PadButton button);
PadButton PadButtonByName(std::string_view name, bool* found);
std::string_view TouchPhaseName(TouchPhase phase);
/// How a prompt writes a key: "Space", "Shift", "Esc", "Left".
std::string_view KeyLabel(Key key);
/// How a prompt writes a gamepad button: "A", "Start", "D-pad Left", "LB".
std::string_view PadButtonLabel(PadButton button);

}  // namespace pr
