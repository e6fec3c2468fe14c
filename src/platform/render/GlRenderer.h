#pragma once
// The OpenGL 3.3 core renderer: sky, sun with a soft shadow map, ambient light, fog, instanced
// batches, particles, 3D text and the interface list, into the window or render targets.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/ResolutionGovernor.h"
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
  void PrepareTexture(const std::shared_ptr<Texture>& texture) override;
  void ReadTargetLater(const RenderTarget& target, std::function<void(std::shared_ptr<Texture>)> done) override;
  /// With `on`, each frame's cost (to the end of its drawing, before the swap) is told to the
  /// resolution governor against the target frame rate's budget, so the window's 3D view gets
  /// coarser while frames run late. Off by default: tests and benches draw every pixel unless
  /// they step the governor themselves. The timed screenshot's frame is always drawn whole.
  void DynamicResolution(bool on) { dynamicResolution_ = on; }
  ResolutionGovernor& resolution() { return governor_; }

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
  /// Scales the window's 3D view, drawn below the window's size, up into the window's picture.
  void ResolveView();
  /// Hands over the read-backs that have arrived (all of them, waiting, with `wait`).
  void FinishReads(bool wait);

  std::unique_ptr<Window> window_;  // outlives impl_: its context holds impl_'s objects
  std::unique_ptr<Impl> impl_;
  ResolutionGovernor governor_;
  bool dynamicResolution_ = false;
  PixelSize viewSize_;   // this frame's 3D view of the window
  bool viewDrawn_ = false;  // a view was drawn into the scaled target and waits to be resolved
  double frameStartMs_ = 0;
};

}  // namespace pr
