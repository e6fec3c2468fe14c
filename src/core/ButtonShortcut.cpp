#include "core/ButtonShortcut.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace pr {

bool ButtonShortcut::Pressed(bool submit, bool back) {
  if (submit && (Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A))) return true;
  return back && (Input::BackPressed() || Input::PadPressed(PadButton::B));
}

void ButtonShortcut::Update() {
  if (!Pressed(submit, back)) return;
  if (Button* button = GetComponent<Button>(); button && button->interactable) button->onClick.Invoke();
}

}  // namespace pr
