#pragma once
// The headless renderer: the same interface and the same visibility reports, nothing drawn.
// Render targets and screenshots read back as transparent black pictures of the right size.
#include "platform/render/Renderer.h"

namespace pr {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(PixelSize screen = {1280, 720}) : screen_(screen) {}
  PixelSize ScreenSize() const override { return screen_; }
  /// Headless window resizes (interface layout tests).
  void SetScreenSize(PixelSize size) { screen_ = size; }
  std::string Description() const override { return "null"; }
  std::shared_ptr<Texture> CaptureScreen() override;
  std::shared_ptr<Texture> ReadTarget(const RenderTarget& target) override;
  bool DrawsPixels() const override { return false; }

 protected:
  void DrawView(const View& view, const std::vector<Drawable*>& visible) override;
  void DrawUi(const UiDrawList& list) override;

 private:
  PixelSize screen_;
};

}  // namespace pr
