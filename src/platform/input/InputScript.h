#pragma once
// A script of timed input events for headless runs and tests, one event per line:
//
//   0.5  joystick 0.0 1.0      # axes (x right, y up, -1 … 1) held until changed
//   2.0  tap                   # Space: press now, let go the next frame
//   2.1  hold down             # the hold button (Shift) goes down …
//   3.0  hold up               # … and up
//   4.0  touch 1 began 640 360 # finger id, phase (began moved stationary ended cancelled), pixels
//   4.0  click Play            # press and release the pointer on the active button named Play
//   5.0  key Escape            # a key pressed for one frame; "key Right down" / "key Right up" hold it
//   6.0  pad A                 # a gamepad button, the same way ("pad B down", "pad B up")
//   7.0  wheel 640 400 -2      # the mouse at pixels (640, 400), its wheel turned 2 notches towards the player
//
// Times are seconds of real (unscaled) time since launch, so slow motion does not stretch them;
// they never go down. `#` starts a comment. A finger must begin before it moves or ends;
// "stationary" at another position moves it there (phases are read from what the finger does,
// as with a real screen).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"

namespace pr {

struct ScriptEvent {
  enum class Kind : std::uint8_t { Joystick, Tap, HoldDown, HoldUp, Touch, Click, Key, Pad, Wheel };
  enum class Press : std::uint8_t { Tap, Down, Up };  // a key or pad button: one frame, or held
  double time = 0;
  Kind kind = Kind::Tap;
  Vec2 axes;           // Joystick
  int touchId = 0;     // Touch
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // Touch and Wheel, window pixels
  float notches = 0;   // Wheel, positive away from the player
  std::string name;    // Click: the button's object name
  Key key = Key::Unknown;
  PadButton button = PadButton::A;
  Press press = Press::Tap;
  int line = 0;
};

struct InputScript {
  std::string file;
  std::vector<ScriptEvent> events;
};

struct InputScriptParse {
  InputScript script;
  /// "FILE:LINE: what is wrong", or empty.
  std::string error;
};

InputScriptParse ParseInputScript(std::string_view text, const std::string& fileName);
/// The largest script a run reads; anything bigger is refused before it is read.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{4} << 20;
/// Reads and parses a file; a file that cannot be read, is not a regular file or is larger than
/// kMaxInputScriptBytes is an error too ("FILE: what is wrong").
InputScriptParse LoadInputScript(const std::string& path);

}  // namespace pr
