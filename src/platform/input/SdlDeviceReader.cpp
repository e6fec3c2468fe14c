// SDL's keyboard, mouse, fingers and game controllers, turned into our raw input events.
#include <SDL.h>

#include <cstdio>
#include <map>

#include "platform/input/ControlMapping.h"
#include "platform/input/InputSystem.h"

namespace pr {
namespace {

using Kind = InputEvent::Kind;

// Works from scancodes, which name physical positions and not the letters of a layout. The range
// checks below need SDL's codes and our Key values to run in the same order: SDL_SCANCODE_C is 2
// past A, and so is Key::C.
Key KeyOfScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    default: break;
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL puts 0 after 9, while Key puts Num0 before Num1, so 0 can't share the range below.
  if (code == SDL_SCANCODE_0) return Key::Num0;
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  return Key::Unknown;
}

// Leaves `out` untouched when it returns false, so callers must check the result before using it.
bool PadButtonOf(Uint8 button, PadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = PadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
  }
}

// A Sint16 reaches -32768, which divides to slightly less than -1; the clamp brings it back to -1.
float AxisValue(Sint16 raw) { return Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Keeps the open controllers and the fingers now touching between polls, because later SDL events
// refer to both only by id.
class SdlDeviceReader final : public DeviceReader {
 public:
  SdlDeviceReader() {
    // A failure is reported but not fatal. controllers_ then stays false, so the destructor won't
    // quit a subsystem that was never started here.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
      std::fprintf(stderr, "pitchrun: gamepads are unavailable: %s\n", SDL_GetError());
    else
      controllers_ = true;
    // Fingers are read as fingers; SDL must not also turn them into mouse clicks, nor the mouse into fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  }
  ~SdlDeviceReader() override {
    // Controllers are closed while their subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  // Drains SDL's whole event queue. `quit` is only ever set to true here, so the caller has to
  // start it at false.
  void Poll(std::deque<InputEvent>& out, bool& quit, WindowHooks& hooks) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out, quit, hooks);
  }

  void Rumble() override {
    // Low and high frequency motor strengths out of 0xFFFF, about 56% and 75%, for 220
    // milliseconds.
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad.controller, 0x9000, 0xC000, 220);
  }

 private:
  // SDL reports one axis at a time, so `raw` remembers the other one for the combined stick event.
  struct Pad {
    SDL_GameController* controller = nullptr;
    Vec2 raw;
  };

  void Translate(const SDL_Event& e, std::deque<InputEvent>& out, bool& quit, WindowHooks& hooks) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT: TranslateWindow(e.window, out, hooks); break;
      case SDL_KEYDOWN: case SDL_KEYUP:
        // Key repeats are dropped, so holding a key gives a single down event. Keys we have no
        // name for still go out, as Key::Unknown.
        if (!e.key.repeat) out.push_back(InputEvent::KeyEvent(KeyOfScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN));
        break;
      case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touches are skipped, as the finger events already cover
        // them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(InputEvent::Simple(Kind::MouseMove, Pixels(e.motion.windowID, e.motion.x, e.motion.y)));
        // The mouse counts as a touch only while its left button is held, so a plain hover sends
        // just the pointer move.
        if (e.motion.state & SDL_BUTTON_LMASK)
          out.push_back(InputEvent::TouchEvent(Kind::TouchMove, kMouseTouchId, Pixels(e.motion.windowID, e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // The pointer moves first, so it is already at the pressed spot when the touch event is
        // read.
        out.push_back(InputEvent::Simple(Kind::MouseMove, Pixels(e.button.windowID, e.button.x, e.button.y)));
        out.push_back(InputEvent::TouchEvent(e.type == SDL_MOUSEBUTTONDOWN ? Kind::TouchDown : Kind::TouchUp,
                                             kMouseTouchId, Pixels(e.button.windowID, e.button.x, e.button.y)));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // SDL reverses the sign when the system flips scrolling. Negating it again keeps positive
        // meaning away from the player.
        out.push_back(InputEvent::Simple(Kind::MouseWheel,
                                         {0, static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)}));
        break;
      case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: TranslateFinger(e.tfinger, out); break;
      // For an added device `which` is a device index; for a removed one it is the instance id,
      // the key of pads_.
      case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which, out); break;
      case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: {
        PadButton b;
        if (PadButtonOf(e.cbutton.button, b))
          out.push_back(InputEvent::PadButtonEvent(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN));
        break;
      }
      case SDL_CONTROLLERAXISMOTION: TranslateAxis(e.caxis, out); break;
      default: break;
    }
  }

  void TranslateWindow(const SDL_WindowEvent& w, std::deque<InputEvent>& out, WindowHooks& hooks) {
    switch (w.event) {
      // SDL sends this for changes made by the program as well as by the player. The sizes are in
      // window points.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (hooks.resized) hooks.resized(w.data1, w.data2);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::Simple(Kind::FocusLost)); break;
      case SDL_WINDOWEVENT_LEAVE: out.push_back(InputEvent::Simple(Kind::MouseLeave)); break;
      default: break;
    }
  }

  /// Fingers get small ids from 1 up (0 is the mouse), the lowest free one first.
  void TranslateFinger(const SDL_TouchFingerEvent& f, std::deque<InputEvent>& out) {
    Vec2 size = DrawableSize(f.windowID);
    // Finger positions run from 0 to 1 across the window, so 0.5 on a 1280 pixel wide drawable
    // gives 640.
    Vec2 at{f.x * size.x, f.y * size.y};
    auto it = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
      // With ids 1 and 3 in use the next finger gets 2. Reusing ids keeps them small, whatever
      // SDL's own finger ids are.
      int id = 1;
      while (IdTaken(id)) ++id;
      fingers_[f.fingerId] = id;
      out.push_back(InputEvent::TouchEvent(Kind::TouchDown, id, at));
      return;
    }
    // A move or lift without a known touch down has no id to report, so it is dropped.
    if (it == fingers_.end()) return;
    out.push_back(InputEvent::TouchEvent(f.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove, it->second, at));
    // The id is free again only once the lift, which still reads it from `it`, has been queued.
    if (f.type == SDL_FINGERUP) fingers_.erase(it);
  }

  bool IdTaken(int id) const {
    for (auto& [finger, used] : fingers_)
      if (used == id) return true;
    return false;
  }

  // Falls back to the focused window when the id matches none. The result can still be null, so
  // callers must check it.
  static SDL_Window* WindowOf(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window ? window : SDL_GetKeyboardFocus();
  }

  /// The window's drawing area in pixels, which the interface lays out in (fingers come
  /// normalised to it).
  Vec2 DrawableSize(Uint32 windowId) {
    if (SDL_Window* window = WindowOf(windowId)) {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(window, &w, &h);
      // An empty size is ignored and the last usable one kept, so finger positions never collapse
      // to zero.
      if (w > 0 && h > 0) lastDrawable_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    return lastDrawable_;
  }

  /// Mouse positions come in window points; on a scaled desktop a point is several pixels.
  Vec2 Pixels(Uint32 windowId, int x, int y) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    SDL_Window* window = WindowOf(windowId);
    if (!window) return p;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Vec2 drawable = DrawableSize(windowId);
    // Without a usable window size the position stays in points, which avoids dividing by zero.
    if (w <= 0 || h <= 0) return p;
    // For a window 1280 points wide with a 2560 pixel drawable, x = 100 becomes 200.
    return {p.x * drawable.x / static_cast<float>(w), p.y * drawable.y / static_cast<float>(h)};
  }

  void TranslateAxis(const SDL_ControllerAxisEvent& a, std::deque<InputEvent>& out) {
    auto it = pads_.find(a.which);
    // Only controllers opened by OpenPad are followed.
    if (it == pads_.end()) return;
    // Only the left stick is used; other axes return without an event. Each event carries both
    // coordinates, the changed one and the remembered one.
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.raw.x = AxisValue(a.value);
    else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.raw.y = -AxisValue(a.value);  // SDL's y points down
    else return;
    out.push_back(InputEvent::Stick(a.which, it->second.raw));
  }

  void OpenPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The same controller can be announced more than once. SDL counts opens, so this close only
    // gives back the extra one and the stored handle stays valid.
    if (pads_.count(id)) {
      SDL_GameControllerClose(controller);
      return;
    }
    pads_[id] = Pad{controller, {}};
  }

  void ClosePad(SDL_JoystickID id, std::deque<InputEvent>& out) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    // Reports the whole device as gone, because SDL will send no more events for what was held on
    // it. The event carries the instance id that the pad's button and stick events used.
    InputEvent gone = InputEvent::Simple(Kind::PadRemoved);
    gone.device = id;
    out.push_back(gone);
  }

  bool controllers_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;
  // Used until a window has reported a usable size.
  Vec2 lastDrawable_{1280, 720};
};

}  // namespace

std::unique_ptr<DeviceReader> MakeSdlDeviceReader() { return std::make_unique<SdlDeviceReader>(); }

}  // namespace pr
