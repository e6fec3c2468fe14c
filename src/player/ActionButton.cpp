/*
 * Remembers the pointer's press apart from the keys' hold, so releasing one leaves the other
 * holding.
 */
#include "player/ActionButton.h"

#include "platform/input/Input.h"

namespace pr {

void ActionButton::OnPointerDown() {
  pointerDown_ = true;
  buttonPressed = true;
}

void ActionButton::OnPointerUp() {
  pointerDown_ = false;
  buttonPressed = false;
}

void ActionButton::Update() { buttonPressed = pointerDown_ || Input::HoldHeld(); }

}  // namespace pr
