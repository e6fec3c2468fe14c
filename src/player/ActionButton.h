#pragma once
// The hold button: held from the moment a pointer goes down on it until it goes up. Shift on the
// keyboard and B or X on a gamepad hold it too.
#include "platform/scene/Component.h"

namespace pr {

class ActionButton : public Component {
 public:
  bool buttonPressed = false;

  /// Wired to the interface button's pointer events.
  void OnPointerDown();
  void OnPointerUp();
  /// Folds the keyboard and gamepad hold into the pointer's.
  void Update() override;

 private:
  bool pointerDown_ = false;
};

}  // namespace pr
