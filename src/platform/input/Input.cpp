/*
 * Gives game code static access to the input state held by the current engine's InputSystem. Each
 * query looks the system up anew, and falls back to an empty state when there is no engine or no
 * such system, so callers need no checks of their own. A suspension flag on the system silences
 * the play controls alone, while raw keys, touches, Back and Pause keep answering.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

const InputSystem* System() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
}

const InputState& State() {
  // Static because State returns a reference, and so do callers such as Touches; a local would be
  // gone by then.
  static const InputState kNothing;
  const InputSystem* s = System();
  return s ? s->state() : kNothing;
}

// A finger that lifted can still be listed with its final phase, so being in the list does not
// mean being down.
bool IsDown(TouchPhase p) { return p != TouchPhase::Ended && p != TouchPhase::Cancelled; }

}  // namespace

int Input::TouchCount() { return static_cast<int>(State().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& touches = State().touches();
  // An index out of range, negative ones included, gives a default Touch.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return State().touches(); }

Vec2 Input::MousePosition() { return State().mousePosition(); }
bool Input::MousePresent() { return State().mousePresent(); }
float Input::MouseWheel() { return State().mouseWheel(); }
bool Input::TouchHeld(int id) {
  for (const Touch& t : State().touches())
    if (t.fingerId == id) return IsDown(t.phase);
  return false;
}
// The mouse button is read as a touch with a reserved id, and Began limits this to the start of
// the press.
bool Input::MouseButtonPressed() {
  for (const Touch& t : State().touches())
    if (t.fingerId == kMouseTouchId) return t.phase == TouchPhase::Began;
  return false;
}

bool Input::KeyHeld(Key key) { return State().KeyHeld(key); }
bool Input::KeyPressed(Key key) { return State().KeyPressed(key); }
bool Input::KeyReleased(Key key) { return State().KeyReleased(key); }
bool Input::PadHeld(PadButton button) { return State().PadHeld(button); }
bool Input::PadPressed(PadButton button) { return State().PadPressed(button); }
int Input::PadCount() { return State().padCount(); }

bool Input::FocusLost() { return State().focusLost(); }

bool Input::ControlsSuspended() {
  const InputSystem* s = System();
  return s && s->controlsSuspended;
}
void Input::SuspendControls(bool suspended) {
  // With no engine the request is dropped rather than remembered for a later one.
  if (!Engine::HasCurrent()) return;
  Engine::Current().System<InputSystem>().controlsSuspended = suspended;
}

Vec2 Input::JoystickAxes() { return ControlsSuspended() ? Vec2{} : State().JoystickAxes(); }
bool Input::TapPressed() { return !ControlsSuspended() && State().ActionPressed(InputAction::Tap); }
bool Input::HoldHeld() { return !ControlsSuspended() && State().ActionHeld(InputAction::Hold); }
bool Input::HoldPressed() { return !ControlsSuspended() && State().ActionPressed(InputAction::Hold); }
bool Input::TapHeld() { return !ControlsSuspended() && State().ActionHeld(InputAction::Tap); }
// Neither this nor PausePressed checks the suspension, so a player can still leave or pause while
// the controls are off.
bool Input::BackPressed() { return State().ActionPressed(InputAction::Back); }
bool Input::PausePressed() { return State().ActionPressed(InputAction::Pause); }

ControlMapping& Input::Mapping() {
  // Stands in while no InputSystem exists. Changes made to it last for the process but do not
  // carry over to the system's own mapping, so bindings should be loaded once the system is there.
  static ControlMapping unbound;
  if (!Engine::HasCurrent()) return unbound;
  InputSystem* s = Engine::Current().FindSystem<InputSystem>();
  return s ? s->mapping() : unbound;
}

InputDevice Input::LastDevice() { return State().lastDevice(); }

std::string Input::ActionPrompt(InputAction action) { return ActionPrompt(action, LastDevice()); }

// Shows the first binding in the list, so with the defaults MoveLeft is labelled by the left arrow
// and not by A. An unbound action and the pointer both give an empty string, which callers have to
// expect.
std::string Input::ActionPrompt(InputAction action, InputDevice device) {
  const ControlMapping& m = Mapping();
  switch (device) {
    case InputDevice::Keyboard: return m.Keys(action).empty() ? "" : std::string(KeyLabel(m.Keys(action).front()));
    case InputDevice::Gamepad: return m.Pads(action).empty() ? "" : std::string(PadButtonLabel(m.Pads(action).front()));
    case InputDevice::Pointer: return "";
  }
  return "";
}

Key Input::FirstKeyPressed() { return State().firstKeyPressed(); }
bool Input::FirstPadPressed(PadButton* button) { return State().firstPadPressed(button); }

}  // namespace pr
