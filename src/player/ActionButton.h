#pragma once
// The hold button: held from the moment a pointer goes down on it until it goes up. Keyboard
// (Shift) and gamepad (B or X) hold it too.
#include "platform/scene/Component.h"

namespace pr {

class ActionButton : public Component {
 public:
  bool buttonPressed = false;

  void OnPointerDown() { buttonPressed = true; }
  void OnPointerUp() { buttonPressed = false; }
};

}  // namespace pr
