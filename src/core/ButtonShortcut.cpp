#include "core/ButtonShortcut.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace pr {

bool ButtonShortcut::Pressed(bool submit, bool back) {
  if (submit && (Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A))) return true;
  return back && (Input::BackPressed() || Input::PadPressed(PadButton::B));
}

void ButtonShortcut::Update() {
  // The keys' focus pressed a button with these keys already.
  if (UiKeysTaken() || !Pressed(submit, back)) return;
  if (Button* button = GetComponent<Button>(); button && button->interactable) button->onClick.Invoke();
}

}  // namespace pr
