#pragma once
// Reads every input source once per frame (frame step 1): the window's devices through SDL when
// there is a window, the input script, and the virtual controller. Game code reads the result
// through Input (Input.h); the interface finds buttons for Click through the button locator.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/scene/Subsystem.h"

namespace pr {

/// What the devices report about the window; the app forwards these to the window.
struct WindowHooks {
  std::function<void(int width, int height)> resized;
  std::function<void()> toggleFullscreen;
};

/// Where real device events come from (SDL in a window; nothing headless).
class DeviceReader {
 public:
  virtual ~DeviceReader() = default;
  /// Appends this frame's device events; sets `quit` when the window was closed.
  virtual void Poll(std::deque<InputEvent>& out, bool& quit, WindowHooks& hooks) = 0;
  /// A short rumble on every gamepad that can.
  virtual void Rumble() {}
};

/// SDL's keyboard, mouse, touch and game controllers. Needs SDL's video set up (the window).
std::unique_ptr<DeviceReader> MakeSdlDeviceReader();

class InputSystem : public Subsystem {
 public:
  /// `devices` may be null (headless, tests): then only scripts and the virtual controller speak.
  explicit InputSystem(std::unique_ptr<DeviceReader> devices = nullptr);
  ~InputSystem() override;

  void ReadInput() override;
  int Order() const override { return -100; }

  /// Queues a raw event for the next frame's reading.
  void Push(const InputEvent& event) { queue_.push_back(event); }
  void SetScript(InputScript script);
  void SetWindowHooks(WindowHooks hooks) { hooks_ = std::move(hooks); }
  /// The interface answers where the active button of a name is (window pixels).
  using ButtonLocator = std::function<std::optional<Vec2>(std::string_view name)>;
  void SetButtonLocator(ButtonLocator locator) { locator_ = std::move(locator); }
  std::optional<Vec2> LocateButton(std::string_view name) const;

  const InputState& state() const { return state_; }
  ControlMapping& mapping() { return state_.mapping(); }
  /// While on, the game's controls (joystick axes, tap, hold) read as untouched: a paused run
  /// must not take a photo or run off behind its panel. Keys, buttons and pointers still speak.
  bool controlsSuspended = false;

  // --- Recording and replaying -----------------------------------------------------------------
  /// Hears every event as it first reaches the game's reading (devices, script, bot alike).
  using EventTap = std::function<void(const InputEvent&)>;
  void SetEventTap(EventTap tap) { tap_ = std::move(tap); }
  /// Events waiting from earlier frames (a key let go in the frame it went down, ...).
  const std::deque<InputEvent>& waiting() const { return queue_; }
  /// Replaces every source of the game's input with `feed`, which appends this frame's events;
  /// the window's devices then speak only to viewerState() (the watcher's own controls), and
  /// whatever else is pushed is dropped, since the feed already holds it. An empty feed ends this.
  using Feed = std::function<void(std::deque<InputEvent>&)>;
  /// `held` rebuilds what the devices held when the record began (read at once, without edges),
  /// `lastDevice` the device used last then; `waiting` is what was queued for the next frame then.
  void SetFeed(Feed feed, const std::vector<InputEvent>& held = {}, std::deque<InputEvent> waiting = {},
               InputDevice lastDevice = InputDevice::Keyboard);
  const InputState& viewerState() const { return viewer_; }
  /// While held, frames read only the viewer's devices and leave the game's input as it is.
  void HoldGameInput(bool hold) { holdGame_ = hold; }

 private:
  void PlayDueScriptEvents();
  void ReadFed();
  void Play(const ScriptEvent& event);
  static void RumbleCurrent();

  std::unique_ptr<DeviceReader> devices_;
  std::deque<InputEvent> queue_;
  InputState state_;
  InputScript script_;
  std::size_t nextScriptEvent_ = 0;
  WindowHooks hooks_;
  ButtonLocator locator_;
  EventTap tap_;
  std::size_t waiting_ = 0;  // events at the front of queue_ left from earlier frames
  Feed feed_;
  std::deque<InputEvent> viewerQueue_;
  InputState viewer_;
  bool holdGame_ = false;
};

}  // namespace pr
