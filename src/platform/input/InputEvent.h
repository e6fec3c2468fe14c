#pragma once
// One raw happening from a device, the input script or the virtual controller. Every source
// speaks this, so scripted input takes exactly the path a person's input takes.
#include "platform/input/InputTypes.h"

namespace pr {

struct InputEvent {
  enum class Kind : std::uint8_t {
    KeyDown, KeyUp,
    PadButtonDown, PadButtonUp,
    PadStick,      // `value`: the left stick of pad `device`, dead zone applied, y up
    PadRemoved,    // pad `device` is gone: its buttons and stick let go
    TouchDown, TouchMove, TouchUp, TouchCancel,  // finger `touchId` at `value` (window pixels)
    MouseMove,     // the pointer is at `value`
    MouseLeave,    // the pointer left the window
    FocusLost,     // the window lost focus: touches cancel, keys and buttons let go
    MouseWheel,    // `value.y` notches turned, positive away from the player (the list goes up)
  };
  Kind kind = Kind::KeyDown;
  Key key = Key::Unknown;
  PadButton button = PadButton::A;
  int device = 0;
  int touchId = 0;
  Vec2 value;

  static InputEvent KeyEvent(Key key, bool down) {
    InputEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.key = key;
    return e;
  }
  static InputEvent PadButtonEvent(int device, PadButton button, bool down) {
    InputEvent e;
    e.kind = down ? Kind::PadButtonDown : Kind::PadButtonUp;
    e.device = device;
    e.button = button;
    return e;
  }
  static InputEvent Stick(int device, Vec2 axes) {
    InputEvent e;
    e.kind = Kind::PadStick;
    e.device = device;
    e.value = axes;
    return e;
  }
  static InputEvent TouchEvent(Kind kind, int id, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.touchId = id;
    e.value = position;
    return e;
  }
  static InputEvent Simple(Kind kind, Vec2 value = {}) {
    InputEvent e;
    e.kind = kind;
    e.value = value;
    return e;
  }
};

}  // namespace pr
