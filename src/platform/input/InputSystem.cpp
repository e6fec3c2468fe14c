/*
 * Gathers input once per frame and turns it into the state the game reads. In normal play, due
 * script events, device events and whatever was pushed since the last frame share one queue, which
 * the tap hears before it is applied. While a feed is set, the feed fills that queue instead and
 * the devices drive a separate viewer state. Both paths call BeginFrame before Apply and then note
 * in waiting_ how many events Apply left queued for the next frame.
 */
#include "platform/input/InputSystem.h"

#include <cstdio>

#include "platform/device/Device.h"
#include "platform/device/MessageText.h"
#include "platform/input/ControlMapping.h"
#include "platform/input/VirtualController.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {
namespace {
// Script times are written with a few decimals; frame times add up in floats.
constexpr double kScriptTimeSlack = 1e-6;
}  // namespace

InputSystem::InputSystem(std::unique_ptr<DeviceReader> devices) : devices_(std::move(devices)) {
  // The handler is a static function, so it finds its system through the current engine when it
  // runs. Without devices there is nothing to rumble and no handler is set.
  if (devices_) Device::SetVibrationHandler(&InputSystem::RumbleCurrent);
}

InputSystem::~InputSystem() {
  if (devices_) Device::SetVibrationHandler(nullptr);
}

void InputSystem::RumbleCurrent() {
  if (!Engine::HasCurrent()) return;
  if (auto* system = Engine::Current().FindSystem<InputSystem>(); system && system->devices_) system->devices_->Rumble();
}

void InputSystem::SetScript(InputScript script) {
  script_ = std::move(script);
  nextScriptEvent_ = 0;
}

std::optional<Vec2> InputSystem::LocateButton(std::string_view name) const {
  if (!locator_) return std::nullopt;
  return locator_(name);
}

void InputSystem::ReadInput() {
  if (feed_) return ReadFed();
  PlayDueScriptEvents();
  if (devices_) {
    bool quit = false;
    devices_->Poll(queue_, quit, hooks_);
    if (quit && Engine::HasCurrent()) Engine::Current().RequestQuit();
  }
  // Starting at waiting_ skips events that earlier frames left over, which the tap has heard
  // already. With 1 left over and 2 new ones, it hears indices 1 and 2.
  if (tap_)
    for (std::size_t i = waiting_; i < queue_.size(); ++i) tap_(queue_[i]);
  state_.BeginFrame();
  state_.Apply(queue_);
  waiting_ = queue_.size();
  if (state_.ActionPressed(InputAction::ToggleFullscreen) && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
}

void InputSystem::SetFeed(Feed feed, const std::vector<InputEvent>& held, std::deque<InputEvent> waiting,
                          InputDevice lastDevice) {
  const bool wasFed = static_cast<bool>(feed_);
  feed_ = std::move(feed);
  if (!feed_) {
    // The game goes on with what the devices hold now (what it held before, headless), not with
    // the record's last keys.
    if (wasFed) state_ = viewer_;
    queue_.clear();
    waiting_ = 0;
    return;
  }
  // The devices' state moves to the viewer, and the game starts from a blank state rebuilt from
  // `held`, so keys the watcher holds now don't leak into the replay.
  viewer_ = state_;
  state_ = InputState{};
  std::deque<InputEvent> rebuild(held.begin(), held.end());
  state_.Apply(rebuild);
  state_.SetLastDevice(lastDevice);
  queue_ = std::move(waiting);
  // Counting these as waiting keeps them through the resize in ReadFed.
  waiting_ = queue_.size();
}

void InputSystem::ReadFed() {
  if (devices_) {
    bool quit = false;
    devices_->Poll(viewerQueue_, quit, hooks_);
    if (quit && Engine::HasCurrent()) Engine::Current().RequestQuit();
    viewer_.BeginFrame();
    viewer_.Apply(viewerQueue_);
    if (viewer_.ActionPressed(InputAction::ToggleFullscreen) && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
  }
  // The viewer has been read by now, so its controls still work while the game's queue and state
  // stay as they were.
  if (holdGame_) return;
  queue_.resize(waiting_);  // what game code pushed since is in the feed already
  feed_(queue_);
  state_.BeginFrame();
  state_.Apply(queue_);
  waiting_ = queue_.size();
}

void InputSystem::PlayDueScriptEvents() {
  double now = Time::UnscaledNow();
  // Stops at the first event that is not due, so events must be in time order. Several due at once
  // play in that order; one at 0.3 s is already due at 0.2999995 s.
  while (nextScriptEvent_ < script_.events.size() && script_.events[nextScriptEvent_].time <= now + kScriptTimeSlack)
    Play(script_.events[nextScriptEvent_++]);
}

void InputSystem::Play(const ScriptEvent& e) {
  using Kind = ScriptEvent::Kind;
  using Press = ScriptEvent::Press;
  switch (e.kind) {
    case Kind::Joystick: VirtualController::SetJoystick(e.axes); break;
    case Kind::Tap: VirtualController::Tap(); break;
    case Kind::HoldDown: VirtualController::HoldDown(); break;
    case Kind::HoldUp: VirtualController::HoldUp(); break;
    case Kind::Touch: VirtualController::Touch(e.touchId, e.phase, e.position); break;
    case Kind::Click:
      if (!VirtualController::Click(e.name))
        std::fprintf(stderr, "pitchrun: %s:%d: no active button named %s to click at %.2f s\n",
                     Printable(script_.file).c_str(), e.line, Quoted(e.name).c_str(), Time::UnscaledNow());
      break;
    case Kind::Key:
      if (e.press == Press::Tap) VirtualController::PressKey(e.key);
      else if (e.press == Press::Down) VirtualController::KeyDown(e.key);
      else VirtualController::KeyUp(e.key);
      break;
    case Kind::Pad:
      if (e.press == Press::Tap) VirtualController::PressPad(e.button);
      else if (e.press == Press::Down) VirtualController::PadDown(e.button);
      else VirtualController::PadUp(e.button);
      break;
    case Kind::Wheel: VirtualController::Wheel(e.position, e.notches); break;
  }
}

}  // namespace pr
