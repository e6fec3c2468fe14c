/*
 * Opens an SDL window with an OpenGL context and looks after both until the Window is destroyed.
 * Open starts SDL video, sets the context attributes, creates the window and then the context, and
 * publishes the result through g_window, which Current() returns. From the start of SDL video on,
 * Impl owns what has been made, so a failure at any later step undoes the earlier ones. The cached
 * pixel size is refreshed by NotifyResized, on opening, on a fullscreen change and when called
 * from outside.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdio>

#include "platform/device/Device.h"

namespace pr {
namespace {
Window* g_window = nullptr;
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The context goes before its window, and the video subsystem last. The null tests let this
  // clean up after an Open that stopped halfway.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying impl_ needs the complete Impl. A window that is no longer the
// current one leaves g_window alone.
Window::~Window() {
  if (g_window == this) g_window = nullptr;
}

Window* Window::Current() { return g_window; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* why) {
  // Reads SDL's error while the return value is being made, before impl is destroyed and its
  // cleanup calls can change the message.
  auto fail = [&](const std::string& what) {
    if (why) *why = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Created only after SDL video has started, so the quit in its destructor matches a successful
  // start.
  auto impl = std::make_unique<Impl>();
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";
  Device::DebugLog("video driver: " + driver);
  if (driver == "offscreen" || driver == "dummy")
    std::fprintf(stderr, "pitchrun: no display found; drawing off-screen (SDL video driver '%s')\n", driver.c_str());

  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // With high DPI allowed, the drawable can have more pixels than the window's size in screen
  // units, which is why NotifyResized asks for the drawable size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl->window) return fail("cannot open a window");
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) return fail("cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The swap waits for the display where it can; the frame pacer holds the rate either way.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    Device::DebugLog(std::string("no swap in step with the display: ") + SDL_GetError());

  auto window = std::make_unique<Window>(std::move(impl));
  window->driver_ = driver;
  window->fullscreen_ = options.fullscreen;
  window->NotifyResized();
  // Set last, so Current() never returns a window that is still being opened.
  g_window = window.get();
  return window;
}

void Window::SetFullscreen(bool on) {
  // The flag follows only a change SDL accepted, so after a refusal the next toggle tries the same
  // mode again.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  NotifyResized();
}

void Window::NotifyResized() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  // At least 1 each way, so a drawable reported as 0 by 0 still gives a size that can be divided
  // by.
  size_ = {std::max(1, w), std::max(1, h)};
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

}  // namespace pr
