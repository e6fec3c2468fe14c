#pragma once
// The game's window with its OpenGL 3.3 core context (SDL2). The input system owns the event
// pump: it reads SDL's events in its ReadInput and hands window events on through
// NotifyResized() and ToggleFullscreen(); the window itself never polls events.
#include <memory>
#include <string>

#include "platform/render/RenderTypes.h"

namespace pr {

struct WindowOptions {
  std::string title = "pitchrun";
  int width = 1280;   // screen units (pixels unless the desktop scales)
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  /// Hidden windows still draw (tests, screenshots without a desktop).
  bool hidden = false;
};

class Window {
 public:
  /// Opens the window and makes its context current; null with `why` when it cannot (no display,
  /// no OpenGL 3.3). Logs SDL's video driver (x11, wayland, offscreen) to the debug log.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* why);
  /// The open window, or null.
  static Window* Current();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drawable size in pixels (the framebuffer).
  PixelSize size() const { return size_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  /// F11: desktop fullscreen on and off.
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  /// The input system calls this on SDL's window size-changed event; the size is read again.
  void NotifyResized();
  /// SDL's video driver name ("x11", "offscreen", …).
  const std::string& driver() const { return driver_; }
  /// Presents the back buffer.
  void Swap();
  /// Makes this window's OpenGL context the current one (where several windows exist).
  void MakeCurrent();

  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
  PixelSize size_;
  bool fullscreen_ = false;
  std::string driver_;
};

}  // namespace pr
