#include "meta/QuitQuestion.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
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

bool QuitQuestion::BehindInFront() const {
  const GameObject* menu = behind.get();
  if (!menu) return true;
  if (!menu->activeSelf() || !Engine::HasCurrent()) return false;
  UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
  if (!ui) return true;
  for (const auto& c : ui->ReachableButtons())
    for (const Transform* t = &c.button->transform(); t; t = t->parent())
      if (&t->gameObject() == menu) return true;
  return false;
}

void QuitQuestion::Update() {
  // A panel's own way back, or the focused button, took this frame's keys.
  if (UiKeysTaken()) return;
  if (!asking()) {
    // Only from the menu itself: a panel or picture in front of it goes back first.
    if (Input::BackPressed() && BehindInFront()) Ask();
    return;
  }
  if (Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A)) {
    Quit();
  } else if (Input::BackPressed() || Input::PadPressed(PadButton::B)) {
    Stay();
  }
}

}  // namespace pr
