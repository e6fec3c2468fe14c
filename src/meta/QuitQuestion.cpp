#include "meta/QuitQuestion.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace pr {

void QuitQuestion::Start() { Stay(); }

void QuitQuestion::Ask() {
  if (panel) panel->SetActive(true);
  if (behind) behind->SetActive(false);
}

void QuitQuestion::Quit() { Device::Quit(); }

void QuitQuestion::Stay() {
  if (panel) panel->SetActive(false);
  if (behind) behind->SetActive(true);
}

void QuitQuestion::Update() {
  // A panel's own way back, or the focused button, took this frame's keys.
  if (UiKeysTaken()) return;
  if (!asking()) {
    // Only from the menu itself: another panel in front goes back first.
    if (Input::BackPressed() && (!behind || behind->activeSelf())) Ask();
    return;
  }
  if (Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A)) {
    Quit();
  } else if (Input::BackPressed() || Input::PadPressed(PadButton::B)) {
    Stay();
  }
}

}  // namespace pr
