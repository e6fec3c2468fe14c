#include "app/Setup.h"

#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"

namespace pr::app {

// Headless runs get the null renderer at the window's size; otherwise a window with OpenGL, or
// false with the reason (the game then exits 1).
bool InstallRender(Engine& engine, const Options& options, std::string* why) {
  if (options.headless) {
    if (!options.screenshot.empty()) {
      if (why) *why = "--screenshot needs a window: drop --headless (without a desktop run it under scripts/with-display)";
      return false;
    }
    engine.AddSystem(std::make_unique<NullRenderer>(PixelSize{options.windowWidth, options.windowHeight}));
    return true;
  }
  WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  std::unique_ptr<Window> opened = Window::Open(window, why);
  if (!opened) return false;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(std::move(opened), why);
  if (!renderer) return false;
  renderer->DynamicResolution(true);  // a slow machine keeps its pace with a coarser 3D view
  if (!options.screenshot.empty()) renderer->ScreenshotAt(options.screenshotAt.value_or(0), options.screenshot);
  engine.AddSystem(std::move(renderer));
  return true;
}

}  // namespace pr::app
