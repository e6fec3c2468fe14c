/*
 * Turns keys, gamepad buttons and touch phases into text, and key and button names back into enum
 * values. One table per enum, indexed by its value, serves both directions, so the table order
 * must match the enum order in the header. Prompt labels replace only the entries that should read
 * differently and take the rest from the names.
 */
#include "platform/input/InputTypes.h"

#include <array>
#include <cctype>

namespace pr {
namespace {

// A new key needs its name at the same position here. A name missing at the end still compiles and
// leaves an empty entry.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Left", "Right", "Up", "Down",
    "Space", "Shift", "RightShift", "Escape", "Enter", "Backspace", "Tab",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

// The casts matter because std::tolower is undefined for negative values, which a plain char can
// hold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

Key KeyByName(std::string_view name) {
  // The table calls this key "Shift", so the longer name needs its own check, as do the two common
  // aliases below.
  if (SameIgnoringCase(name, "LeftShift")) return Key::LeftShift;
  if (SameIgnoringCase(name, "Esc")) return Key::Escape;
  if (SameIgnoringCase(name, "Return")) return Key::Enter;
  // Starts at 1 to skip the "Unknown" entry.
  for (std::size_t i = 1; i < kKeyNames.size(); ++i)
    if (SameIgnoringCase(name, kKeyNames[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view PadButtonName(PadButton button) {
  auto i = static_cast<std::size_t>(button);
  return i < kPadNames.size() ? kPadNames[i] : "?";
}

// `found` is written on both paths and must not be null. It is the only sign of failure, since the
// A returned then is also a real button.
PadButton PadButtonByName(std::string_view name, bool* found) {
  for (std::size_t i = 0; i < kPadNames.size(); ++i)
    if (SameIgnoringCase(name, kPadNames[i])) {
      *found = true;
      return static_cast<PadButton>(i);
    }
  *found = false;
  return PadButton::A;
}

std::string_view KeyLabel(Key key) {
  switch (key) {
    case Key::Escape: return "Esc";
    case Key::RightShift: return "Right Shift";
    default: return KeyName(key);
  }
}

std::string_view PadButtonLabel(PadButton button) {
  switch (button) {
    case PadButton::LeftShoulder: return "LB";
    case PadButton::RightShoulder: return "RB";
    case PadButton::LeftStick: return "L3";
    case PadButton::RightStick: return "R3";
    case PadButton::DpadUp: return "D-pad Up";
    case PadButton::DpadDown: return "D-pad Down";
    case PadButton::DpadLeft: return "D-pad Left";
    case PadButton::DpadRight: return "D-pad Right";
    default: return PadButtonName(button);
  }
}

std::string_view TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace pr
