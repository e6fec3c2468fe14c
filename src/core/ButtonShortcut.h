#pragma once
// Keys and gamepad buttons that press an on-screen button: Enter or the gamepad's A for the
// button that goes on, Escape, Start or the gamepad's B for the one that goes back. Sits on the
// button's object, so a hidden button takes no keys either.
#include "platform/scene/Component.h"

namespace pr {

class ButtonShortcut : public Component {
 public:
  /// Enter and the gamepad's A press it.
  bool submit = false;
  /// Escape, Start and the gamepad's B press it.
  bool back = false;

  /// Whether this frame's keys press a button with these settings.
  static bool Pressed(bool submit, bool back);

  /// Each frame: clicks the button on this object when its keys went down.
  void Update() override;
};

}  // namespace pr
