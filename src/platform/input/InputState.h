#pragma once
// What the devices say in one frame: keys, gamepads, touches and the pointer, with the edges
// (pressed, released, began, ended) of this frame. Filled once per frame from raw events.
#include <bitset>
#include <deque>
#include <map>
#include <vector>

#include "platform/input/ControlMapping.h"
#include "platform/input/InputEvent.h"

namespace pr {

class InputState {
 public:
  /// Starts a frame: edges clear, ended touches go, the rest read stationary.
  void BeginFrame();
  /// Applies events in order. An event that would hide an edge already seen this frame (a key let
  /// go in the frame it went down, a touch ending in the frame it began) waits in `queue`, with
  /// every later event of the same key or touch, for the next frame.
  void Apply(std::deque<InputEvent>& queue);

  bool KeyHeld(Key key) const { return keysHeld_[Index(key)]; }
  bool KeyPressed(Key key) const { return keysPressed_[Index(key)]; }
  bool KeyReleased(Key key) const { return keysReleased_[Index(key)]; }
  /// On any gamepad.
  bool PadHeld(PadButton button) const;
  bool PadPressed(PadButton button) const { return padPressed_[Index(button)]; }
  bool PadReleased(PadButton button) const { return padReleased_[Index(button)]; }

  bool ActionHeld(InputAction action) const;
  bool ActionPressed(InputAction action) const;
  /// Keys, d-pad and sticks together, inside the unit circle; x right, y up. A real gamepad's
  /// stick goes through the mapping's dead zone and sensitivity (the virtual one is exact).
  Vec2 JoystickAxes() const;

  /// Which keys and buttons do what; the settings rebind them here.
  ControlMapping& mapping() { return mapping_; }
  const ControlMapping& mapping() const { return mapping_; }
  /// The device the player used last: a key, a gamepad button or stick, or the pointer (a touch,
  /// a click or a move of the mouse). The keyboard until anything is used.
  InputDevice lastDevice() const { return lastDevice_; }
  /// A replay starts from the device the recorded run had used last (the prompts name its controls).
  void SetLastDevice(InputDevice device) { lastDevice_ = device; }
  /// The first key that went down this frame (Key::Unknown: none), and the first pad button.
  Key firstKeyPressed() const { return firstKey_; }
  bool firstPadPressed(PadButton* button) const;

  const std::vector<Touch>& touches() const { return touches_; }
  /// Where the pointer is, and whether it is over the window at all.
  Vec2 mousePosition() const { return mousePosition_; }
  bool mousePresent() const { return mousePresent_; }
  /// Notches the mouse wheel turned this frame, positive away from the player.
  float mouseWheel() const { return mouseWheel_; }
  int padCount() const { return static_cast<int>(pads_.size()); }
  /// The window lost focus this frame.
  bool focusLost() const { return focusLost_; }
  /// Events that bring a fresh state to what this one holds (keys and buttons down, sticks,
  /// touches, the pointer), without this frame's edges.
  std::vector<InputEvent> HeldAsEvents() const;

 private:
  using KeyBits = std::bitset<static_cast<std::size_t>(Key::Count)>;
  using PadBits = std::bitset<static_cast<std::size_t>(PadButton::Count)>;
  struct Pad {
    PadBits held, edged;
    Vec2 stick;
  };
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static std::size_t Index(PadButton b) { return static_cast<std::size_t>(b); }
  /// Applies one event; false when it has to wait for the next frame.
  bool TryApply(const InputEvent& e);
  bool ApplyKey(Key key, bool down);
  bool ApplyPadButton(int device, PadButton button, bool down);
  bool ApplyTouch(const InputEvent& e);
  void LoseFocus();
  Touch* FindTouch(int id);

  KeyBits keysHeld_, keysPressed_, keysReleased_;
  PadBits padPressed_, padReleased_;
  std::map<int, Pad> pads_;
  std::vector<Touch> touches_;
  std::vector<Vec2> touchStartOfFrame_;
  ControlMapping mapping_;
  InputDevice lastDevice_ = InputDevice::Keyboard;
  Key firstKey_ = Key::Unknown;
  int firstPad_ = -1;
  Vec2 mousePosition_;
  bool mousePresent_ = false;
  float mouseWheel_ = 0;
  bool focusLost_ = false;
};

}  // namespace pr
