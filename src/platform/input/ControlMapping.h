#pragma once
// Which key or gamepad button does what. Kept apart from the devices so it is tested on its own.
#include <functional>

#include "platform/input/InputTypes.h"

namespace pr {

/// Arrows and WASD move, Space taps, either Shift holds, Escape goes back, F11 toggles fullscreen.
InputAction ActionOfKey(Key key);
/// A taps, B or X holds, Start goes back, the d-pad moves.
InputAction ActionOfPadButton(PadButton button);
/// Joystick axes from the move actions that are held: x right, y up, inside the unit circle
/// (a diagonal is (0.707, 0.707), opposite keys cancel).
Vec2 AxesFromMoves(bool left, bool right, bool up, bool down);
/// A raw stick reading (-1 … 1 per axis, y up) with a radial dead zone; beyond it the length is
/// rescaled so the stick still reaches 1.
Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone = 0.18f);

}  // namespace pr
