#include "meta/QuitQuestion.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"

namespace pr {

void QuitQuestion::Start() {
  if (panel) panel->SetActive(false);
}

void QuitQuestion::Ask() {
  if (panel) panel->SetActive(true);
}

void QuitQuestion::Quit() { Device::Quit(); }

void QuitQuestion::Stay() {
  if (panel) panel->SetActive(false);
}

void QuitQuestion::Update() {
  if (!asking()) {
    if (Input::BackPressed()) Ask();
    return;
  }
  if (Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A)) {
    Quit();
  } else if (Input::BackPressed() || Input::PadPressed(PadButton::B)) {
    Stay();
  }
}

}  // namespace pr
