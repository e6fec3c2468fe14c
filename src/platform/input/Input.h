#pragma once
// What the player does this frame, for game code. Read once per frame at frame step 1 from the
// keyboard, mouse, touch screen, gamepads, the input script and the virtual controller.
#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/input/InputTypes.h"

namespace pr {

class Input {
 public:
  // --- Touches (the mouse is touch 0 while its left button is down) ----------------------------
  static int TouchCount();
  /// Touch `index` in the order the fingers went down; a default touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // --- Pointer ---------------------------------------------------------------------------------
  /// Window pixels, top-left origin.
  static Vec2 MousePosition();
  /// The pointer is over the window.
  static bool MousePresent();
  static bool MouseButtonHeld() { return TouchHeld(kMouseTouchId); }
  static bool MouseButtonPressed();
  /// Notches the wheel turned this frame, positive away from the player (scrolls a list up).
  static float MouseWheel();

  // --- Keys and gamepad buttons ----------------------------------------------------------------
  static bool KeyHeld(Key key);
  /// Went down this frame.
  static bool KeyPressed(Key key);
  /// Went up this frame.
  static bool KeyReleased(Key key);
  static bool PadHeld(PadButton button);
  static bool PadPressed(PadButton button);
  static int PadCount();

  // --- The game's controls ---------------------------------------------------------------------
  /// Arrows, WASD, the d-pad and the left stick together: x right, y up, inside the unit circle.
  static Vec2 JoystickAxes();
  /// Space or A went down this frame.
  static bool TapPressed();
  /// Shift, B or X is held.
  static bool HoldHeld();
  static bool HoldPressed();
  /// The tap control (Space or A as bound) is held.
  static bool TapHeld();
  /// Escape or Start went down this frame.
  static bool BackPressed();
  /// P or the gamepad's Back went down this frame (as bound).
  static bool PausePressed();

  // --- Bindings and prompts --------------------------------------------------------------------
  /// The current engine's bindings (a default mapping without one).
  static ControlMapping& Mapping();
  static InputDevice LastDevice();
  /// The name of the first key or button bound to `action` on the device used last ("Space",
  /// "A", "Esc"); empty for the pointer, whose controls are on screen.
  static std::string ActionPrompt(InputAction action);
  /// The same for a chosen device.
  static std::string ActionPrompt(InputAction action, InputDevice device);
  /// The first key / gamepad button that went down this frame, for rebinding.
  static Key FirstKeyPressed();
  static bool FirstPadPressed(PadButton* button);
  /// The window lost focus this frame (never headless, where there is no window).
  static bool FocusLost();
  /// The game's controls above read as untouched while suspended (a paused run).
  static void SuspendControls(bool suspended);
  static bool ControlsSuspended();

 private:
  static bool TouchHeld(int id);
};

}  // namespace pr
