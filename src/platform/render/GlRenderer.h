#pragma once
// The OpenGL 3.3 core renderer: sky, sun with a soft shadow map, ambient light, fog, instanced
// batches, particles, 3D text and the interface list, into the window or render targets.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace pr {

class GlRenderer : public Renderer {
 public:
  /// Makes the renderer on the window's context and keeps the window; null with `why` when
  /// OpenGL 3.3 is missing.
  static std::unique_ptr<GlRenderer> Create(std::unique_ptr<Window> window, std::string* why);
  ~GlRenderer() override;

  PixelSize ScreenSize() const override;
  Window* window() const override { return window_.get(); }
  std::string Description() const override;
  std::shared_ptr<Texture> CaptureScreen() override;
  std::shared_ptr<Texture> ReadTarget(const RenderTarget& target) override;

  struct Impl;
  GlRenderer(std::unique_ptr<Window> window, std::unique_ptr<Impl> impl);

 protected:
  void BeginFrame() override;
  void DrawView(const View& view, const std::vector<Drawable*>& visible) override;
  void DrawUi(const UiDrawList& list) override;
  void EndFrame() override;

 private:
  /// The framebuffer the window's cameras and the interface draw into: the kept frame's (made at
  /// the window's size), or the window's own (0).
  unsigned ScreenFramebuffer();

  std::unique_ptr<Window> window_;  // outlives impl_: its context holds impl_'s objects
  std::unique_ptr<Impl> impl_;
};

}  // namespace pr
