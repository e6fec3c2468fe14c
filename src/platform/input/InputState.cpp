/*
 * Builds one frame's picture of the devices from a queue of raw events and answers questions about
 * it. BeginFrame has to run first: it clears the last frame's edges and notes where the touches
 * stand. Apply then feeds the queue through TryApply, which changes the held state and records
 * edges, or returns false to leave an event queued for the next frame. The action and axis queries
 * combine this state with the control mapping.
 */
#include "platform/input/InputState.h"

#include <algorithm>

#include "platform/input/ControlMapping.h"

namespace pr {
namespace {

using Kind = InputEvent::Kind;

/// Events of one channel (a key, a pad's button, a touch) keep their order across frames.
long long ChannelOf(const InputEvent& e) {
  // Keys, pad buttons and touches get number ranges of their own; 0 means no channel. Button 3 of
  // pad 1 gives 1,000,000 + 64 + 3 = 1,000,067. Button values must stay below 64, or they would
  // run into the next pad's.
  switch (e.kind) {
    case Kind::KeyDown: case Kind::KeyUp: return 1'000 + static_cast<long long>(e.key);
    case Kind::PadButtonDown: case Kind::PadButtonUp:
      return 1'000'000 + static_cast<long long>(e.device) * 64 + static_cast<long long>(e.button);
    case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: case Kind::TouchCancel:
      return -1'000'000 - static_cast<long long>(e.touchId);
    default: return 0;  // sticks, the pointer and focus never wait
  }
}

bool IsEnding(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

/// The pointer counts as used once it has moved this far (pixels): a nudged desk is no switch.
constexpr float kPointerSwitch = 6.0f;
/// A stick counts as used beyond this deflection.
constexpr float kStickSwitch = 0.5f;

}  // namespace

// Applying these to a fresh state sets its pressed edges and last device as real input would; the
// edges last until its next BeginFrame.
std::vector<InputEvent> InputState::HeldAsEvents() const {
  std::vector<InputEvent> out;
  for (std::size_t k = 0; k < keysHeld_.size(); ++k)
    if (keysHeld_[k]) out.push_back(InputEvent::KeyEvent(static_cast<Key>(k), true));
  for (const auto& [device, pad] : pads_) {
    // Sent even when the stick is at rest, so a pad with nothing held still exists in the fresh
    // state and is counted.
    out.push_back(InputEvent::Stick(device, pad.stick));
    for (std::size_t b = 0; b < pad.held.size(); ++b)
      if (pad.held[b]) out.push_back(InputEvent::PadButtonEvent(device, static_cast<PadButton>(b), true));
  }
  if (mousePresent_) out.push_back(InputEvent::Simple(Kind::MouseMove, mousePosition_));
  for (const Touch& t : touches_)
    if (!IsEnding(t.phase)) out.push_back(InputEvent::TouchEvent(Kind::TouchDown, t.fingerId, t.position));
  return out;
}

void InputState::BeginFrame() {
  focusLost_ = false;
  mouseWheel_ = 0;
  firstKey_ = Key::Unknown;
  firstPad_ = -1;
  keysPressed_.reset();
  keysReleased_.reset();
  padPressed_.reset();
  padReleased_.reset();
  for (auto& [id, pad] : pads_) pad.edged.reset();
  // Ended touches must go before the positions are noted: Apply pairs `touches_` and
  // `touchStartOfFrame_` by index.
  std::erase_if(touches_, [](const Touch& t) { return IsEnding(t.phase); });
  touchStartOfFrame_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    touchStartOfFrame_.push_back(t.position);
  }
}

void InputState::Apply(std::deque<InputEvent>& queue) {
  std::deque<InputEvent> waiting;
  std::vector<long long> blocked;
  // Once an event waits, later ones of its channel must wait too. Take down, up, down of one key
  // in a frame: the first down applies and the up waits. Tried now, the second down would be
  // dropped as a repeat, and the key would end up released. Blocked, the three take effect in
  // three successive frames.
  for (const InputEvent& e : queue) {
    long long channel = ChannelOf(e);
    bool isBlocked = channel != 0 && std::find(blocked.begin(), blocked.end(), channel) != blocked.end();
    if (isBlocked || !TryApply(e)) {
      waiting.push_back(e);
      if (channel != 0 && !isBlocked) blocked.push_back(channel);
    }
  }
  queue.swap(waiting);
  // Moved is judged by position, so a finger back where it started the frame stays Stationary.
  // Touches begun this frame lie past the end of `touchStartOfFrame_` and keep a zero delta.
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (i < touchStartOfFrame_.size() && t.phase == TouchPhase::Stationary && !(t.position == touchStartOfFrame_[i]))
      t.phase = TouchPhase::Moved;
    if (i < touchStartOfFrame_.size() && t.phase != TouchPhase::Began) t.deltaPosition = t.position - touchStartOfFrame_[i];
  }
}

bool InputState::TryApply(const InputEvent& e) {
  switch (e.kind) {
    case Kind::KeyDown: case Kind::KeyUp: return ApplyKey(e.key, e.kind == Kind::KeyDown);
    case Kind::PadButtonDown: case Kind::PadButtonUp:
      return ApplyPadButton(e.device, e.button, e.kind == Kind::PadButtonDown);
    case Kind::PadStick:
      pads_[e.device].stick = e.value;
      if (e.value.Length() > kStickSwitch) lastDevice_ = InputDevice::Gamepad;
      return true;
    case Kind::PadRemoved: {
      auto it = pads_.find(e.device);
      if (it == pads_.end()) return true;
      for (std::size_t b = 0; b < it->second.held.size(); ++b)
        if (it->second.held[b]) padReleased_[b] = true;
      pads_.erase(it);
      return true;
    }
    case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: case Kind::TouchCancel:
      if (e.kind == Kind::TouchDown) lastDevice_ = InputDevice::Pointer;
      return ApplyTouch(e);
    case Kind::MouseMove:
      // The first move after the pointer was away does not count as use, since the old position
      // says nothing about how far it travelled.
      if (mousePresent_ && (e.value - mousePosition_).Length() >= kPointerSwitch) lastDevice_ = InputDevice::Pointer;
      mousePosition_ = e.value;
      mousePresent_ = true;
      return true;
    case Kind::MouseLeave: mousePresent_ = false; return true;
    case Kind::FocusLost: LoseFocus(); return true;
    case Kind::MouseWheel: mouseWheel_ += e.value.y; return true;
  }
  return true;
}

bool InputState::ApplyKey(Key key, bool down) {
  std::size_t i = Index(key);
  // True means done with, even if ignored; false here would keep the event in the queue for good.
  if (key == Key::Unknown || i >= keysHeld_.size()) return true;
  if (keysHeld_[i] == down) return true;  // key repeat, or a release we never saw go down
  if (keysPressed_[i] || keysReleased_[i]) return false;
  keysHeld_[i] = down;
  (down ? keysPressed_ : keysReleased_)[i] = true;
  if (down) {
    lastDevice_ = InputDevice::Keyboard;
    if (firstKey_ == Key::Unknown) firstKey_ = key;
  }
  return true;
}

bool InputState::ApplyPadButton(int device, PadButton button, bool down) {
  std::size_t i = Index(button);
  if (i >= padPressed_.size()) return true;
  Pad& pad = pads_[device];
  if (pad.held[i] == down) return true;
  // Kept per pad, so two pads can change the same button in one frame, while `padPressed_` and
  // `padReleased_` are shared by all pads.
  if (pad.edged[i]) return false;
  pad.held[i] = down;
  pad.edged[i] = true;
  (down ? padPressed_ : padReleased_)[i] = true;
  if (down) {
    lastDevice_ = InputDevice::Gamepad;
    if (firstPad_ < 0) firstPad_ = static_cast<int>(i);
  }
  return true;
}

// The pointer is into `touches_` and goes stale once a touch is added or erased.
Touch* InputState::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool InputState::ApplyTouch(const InputEvent& e) {
  Touch* t = FindTouch(e.touchId);
  switch (e.kind) {
    case Kind::TouchDown:
      if (t && IsEnding(t->phase)) return false;  // lifted this frame: the new touch starts next frame
      // A second down for a finger already down just moves it, which keeps ids unique among the
      // touches.
      if (t) {
        t->position = e.value;
        return true;
      }
      touches_.push_back(Touch{e.touchId, TouchPhase::Began, e.value, {}});
      return true;
    case Kind::TouchMove:
      if (t && !IsEnding(t->phase)) t->position = e.value;
      return true;
    case Kind::TouchUp: case Kind::TouchCancel:
      if (!t || IsEnding(t->phase)) return true;
      if (t->phase == TouchPhase::Began) return false;  // let this frame see it begin
      t->position = e.value;
      t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      return true;
    default: return true;
  }
}

void InputState::LoseFocus() {
  // Takes effect at once, without the usual wait: a touch begun this frame goes straight to
  // Cancelled, and a key pressed this frame reads both pressed and released.
  for (Touch& t : touches_)
    if (!IsEnding(t.phase)) t.phase = TouchPhase::Cancelled;
  // The held bits become released edges, so this must come before they are reset.
  keysReleased_ |= keysHeld_;
  keysHeld_.reset();
  for (auto& [id, pad] : pads_) {
    padReleased_ |= pad.held;
    pad.held.reset();
    pad.stick = {};
  }
  mousePresent_ = false;
  focusLost_ = true;
}

bool InputState::PadHeld(PadButton button) const {
  for (const auto& [id, pad] : pads_)
    if (pad.held[Index(button)]) return true;
  return false;
}

bool InputState::firstPadPressed(PadButton* button) const {
  // `button` is left unchanged when nothing was pressed.
  if (firstPad_ < 0) return false;
  *button = static_cast<PadButton>(firstPad_);
  return true;
}

bool InputState::ActionHeld(InputAction action) const {
  for (Key k : mapping_.Keys(action))
    if (KeyHeld(k)) return true;
  for (PadButton b : mapping_.Pads(action))
    if (PadHeld(b)) return true;
  return false;
}

// Pressing a second bound key while the first is still held counts as another press.
bool InputState::ActionPressed(InputAction action) const {
  for (Key k : mapping_.Keys(action))
    if (KeyPressed(k)) return true;
  for (PadButton b : mapping_.Pads(action))
    if (PadPressed(b)) return true;
  return false;
}

Vec2 InputState::JoystickAxes() const {
  Vec2 moves = AxesFromMoves(ActionHeld(InputAction::MoveLeft), ActionHeld(InputAction::MoveRight),
                             ActionHeld(InputAction::MoveUp), ActionHeld(InputAction::MoveDown));
  Vec2 stick;
  for (const auto& [id, pad] : pads_) {
    // Negative ids are the virtual controller's, which moves exactly as told.
    Vec2 shaped = id < 0 ? pad.stick : mapping_.ShapeStick(pad.stick);
    // The stick pushed furthest wins; sticks are not added up. Moves and stick are summed, and
    // full right plus full up would have length 1.41, hence the clamp.
    if (shaped.SqrLength() > stick.SqrLength()) stick = shaped;
  }
  return (moves + stick).ClampedTo(1.0f);
}

}  // namespace pr
