#include "platform/input/ControlMapping.h"

namespace pr {

InputAction ActionOfKey(Key key) {
  switch (key) {
    case Key::Left: case Key::A: return InputAction::MoveLeft;
    case Key::Right: case Key::D: return InputAction::MoveRight;
    case Key::Up: case Key::W: return InputAction::MoveUp;
    case Key::Down: case Key::S: return InputAction::MoveDown;
    case Key::Space: return InputAction::Tap;
    case Key::LeftShift: case Key::RightShift: return InputAction::Hold;
    case Key::Escape: return InputAction::Back;
    case Key::F11: return InputAction::ToggleFullscreen;
    default: return InputAction::None;
  }
}

InputAction ActionOfPadButton(PadButton button) {
  switch (button) {
    case PadButton::A: return InputAction::Tap;
    case PadButton::B: case PadButton::X: return InputAction::Hold;
    case PadButton::Start: return InputAction::Back;
    case PadButton::DpadLeft: return InputAction::MoveLeft;
    case PadButton::DpadRight: return InputAction::MoveRight;
    case PadButton::DpadUp: return InputAction::MoveUp;
    case PadButton::DpadDown: return InputAction::MoveDown;
    default: return InputAction::None;
  }
}

Vec2 AxesFromMoves(bool left, bool right, bool up, bool down) {
  Vec2 axes{static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down)};
  return axes.Normalized();
}

Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone) {
  float length = stick.Length();
  if (length <= deadZone) return {};
  float scaled = Clamp01((length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

}  // namespace pr
