#pragma once
// Drives the game as a player would, for the input script and the autoplay bot.
//
// Every call turns into the raw events a keyboard, gamepad, mouse or touch screen would send, and
// goes through the same frame reading as a person's input: the events queue up and are read at
// the start of the next frame (frame step 1), so game code sees them exactly as it sees real keys
// (Input::TapPressed(), Input::HoldHeld(), the on-screen joystick's axes, button clicks).
//
// Which device each call imitates:
//   SetJoystick(axes)   the left stick of a virtual gamepad (device id -1); held until changed.
//                        The on-screen joystick reports it like the keyboard's arrows.
//   Tap()               Space: down in the next frame, up in the frame after.
//   HoldDown/HoldUp()   Shift held / let go.
//   Back()              Escape, one frame.
//   PressKey(key)       any key, one frame; KeyDown/KeyUp hold it.
//   PressPad(button)    a virtual gamepad's button, one frame; PadDown/PadUp hold it.
//   Touch(id, phase, p) a finger at window pixels p (id 0 is the mouse): began, moved, stationary,
//                        ended, cancelled.
//   Click(name)         the mouse pointer moves to the centre of the active button named `name`,
//                        goes down there and comes up a frame later: the button sees pointer
//                        down, up and click. False (and nothing happens) when no active button has
//                        that name or it is fully covered.
//   Wheel(p, notches)   the mouse pointer at p, its wheel turned (positive away from the player).
//   ReleaseAll()        centres the stick and lets go of every key and virtual pad button.
//
// All calls are on the current engine's input system; without one they do nothing.
#include <string_view>

#include "platform/input/InputTypes.h"

namespace pr {

class VirtualController {
 public:
  /// Device id of the virtual gamepad.
  static constexpr int kDevice = -1;

  static void SetJoystick(Vec2 axes);
  static void Tap();
  static void HoldDown();
  static void HoldUp();
  static void Back();
  static void PressKey(Key key);
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void PressPad(PadButton button);
  static void PadDown(PadButton button);
  static void PadUp(PadButton button);
  static void Touch(int id, TouchPhase phase, Vec2 pixels);
  static bool Click(std::string_view buttonName);
  /// The mouse pointer moves to `pixels` and the wheel turns `notches` there (positive away).
  static void Wheel(Vec2 pixels, float notches);
  static void ReleaseAll();
};

}  // namespace pr
