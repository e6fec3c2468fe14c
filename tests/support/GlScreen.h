#pragma once
// A real window with OpenGL, for the tests that draw; they skip where there is none.
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

namespace pr::test {

/// Opens a hidden window of this size without vsync, puts its renderer into `engine` and returns
/// it, keeping frames so the tests can read the last one; null, with `why` filled, where there is
/// no display or no OpenGL 3.3.
inline GlRenderer* AttachGlRenderer(Engine& engine, int width, int height, std::string& why) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.resizable = false;
  std::unique_ptr<Window> window = Window::Open(options, &why);
  if (!window) {
    why = "no OpenGL window: " + why;
    return nullptr;
  }
  std::unique_ptr<GlRenderer> made = GlRenderer::Create(std::move(window), &why);
  if (!made) {
    why = "no OpenGL 3.3: " + why;
    return nullptr;
  }
  GlRenderer* renderer = made.get();
  renderer->KeepFrames(true);
  engine.AddSystem(std::move(made));
  return renderer;
}

}  // namespace pr::test
