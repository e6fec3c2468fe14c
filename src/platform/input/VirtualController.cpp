/*
 * Imitates a player by pushing raw events into the current engine's InputSystem, where they wait
 * for its next reading. The higher-level calls are built from the simple ones, and they all end in
 * Send, which drops the event when there is no engine or input system. Gamepad events carry
 * kDevice as their device id.
 */
#include "platform/input/VirtualController.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

using Kind = InputEvent::Kind;

// Looked up on every call instead of being stored, so no pointer outlives its engine.
InputSystem* System() { return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr; }

void Send(const InputEvent& e) {
  if (InputSystem* s = System()) s->Push(e);
}

}  // namespace

void VirtualController::SetJoystick(Vec2 axes) { Send(InputEvent::Stick(kDevice, axes.ClampedTo(1.0f))); }
void VirtualController::Tap() { PressKey(Key::Space); }
void VirtualController::HoldDown() { KeyDown(Key::LeftShift); }
void VirtualController::HoldUp() { KeyUp(Key::LeftShift); }
void VirtualController::Back() { PressKey(Key::Escape); }

// Down and up queue together; the frame reading holds the up back one frame so the press is seen.
void VirtualController::PressKey(Key key) {
  KeyDown(key);
  KeyUp(key);
}
void VirtualController::KeyDown(Key key) { Send(InputEvent::KeyEvent(key, true)); }
void VirtualController::KeyUp(Key key) { Send(InputEvent::KeyEvent(key, false)); }

void VirtualController::PressPad(PadButton button) {
  PadDown(button);
  PadUp(button);
}
void VirtualController::PadDown(PadButton button) { Send(InputEvent::PadButtonEvent(kDevice, button, true)); }
void VirtualController::PadUp(PadButton button) { Send(InputEvent::PadButtonEvent(kDevice, button, false)); }

void VirtualController::Touch(int id, TouchPhase phase, Vec2 pixels) {
  // Moved and Stationary both go out as TouchMove.
  Kind kind = Kind::TouchMove;
  if (phase == TouchPhase::Began) kind = Kind::TouchDown;
  else if (phase == TouchPhase::Ended) kind = Kind::TouchUp;
  else if (phase == TouchPhase::Cancelled) kind = Kind::TouchCancel;
  // As with the real mouse, the pointer moves before the touch event is sent.
  if (id == kMouseTouchId) Send(InputEvent::Simple(Kind::MouseMove, pixels));
  Send(InputEvent::TouchEvent(kind, id, pixels));
}

bool VirtualController::Click(std::string_view buttonName) {
  InputSystem* s = System();
  if (!s) return false;
  // The button's place is taken now, at the time of the call; both events below use that one spot
  // even though they are read later.
  std::optional<Vec2> where = s->LocateButton(buttonName);
  if (!where) return false;
  Touch(kMouseTouchId, TouchPhase::Began, *where);
  Touch(kMouseTouchId, TouchPhase::Ended, *where);
  return true;
}

void VirtualController::Wheel(Vec2 pixels, float notches) {
  // The wheel event holds only the notches, so the pointer must be put in place first.
  Send(InputEvent::Simple(Kind::MouseMove, pixels));
  Send(InputEvent::Simple(Kind::MouseWheel, {0, notches}));
}

void VirtualController::ReleaseAll() {
  SetJoystick({});
  InputEvent forget = InputEvent::Simple(Kind::PadRemoved);
  forget.device = kDevice;
  Send(forget);
  // Starts at 1 to skip Key::Unknown. Every key gets an up event, whether or not it was down.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) KeyUp(static_cast<Key>(k));
}

}  // namespace pr
