#pragma once
// A prompt that names the controls of the device used last: the keyboard's keys as bound, the
// gamepad's buttons, or the on-screen controls for the mouse and touch. Its texts are dictionary
// entries, one per device, in which {Tap}, {Hold}, {Back} and {Pause} stand for the current
// key or button of that action; it rewrites itself the frame another device is used, a binding
// changes or the language does.
#include <string>

#include "platform/input/InputState.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace pr {

class ActionPrompt : public Component {
 public:
  /// Scene: the text written to (this object's own when unset).
  Ref<Text> text;
  /// Scene: the dictionary keys of the texts for the keyboard, the gamepad and the pointer.
  std::string keyboardKey, gamepadKey, pointerKey;

  /// The text for `device` in language `lang`, its actions named as bound now.
  std::string TextFor(InputDevice device, std::string_view lang) const;
  /// `pattern` with each {Action} replaced by that action's key or button on `device`.
  static std::string Fill(std::string pattern, InputDevice device);

  void Awake() override;
  /// Each frame, after the devices have had their say.
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace pr
