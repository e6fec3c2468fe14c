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
  /// Draw commands the last submitted interface list held (what a real renderer would draw).
  int lastUiCommands() const { return lastUiCommands_; }

 protected:
  bool DrawsDrawables() const override { return false; }
  void DrawView(const View& view, const std::vector<Drawable*>& visible) override;
  void DrawUi(const UiDrawList& list) override;

 private:
  PixelSize screen_;
  int lastUiCommands_ = 0;
};

}  // namespace pr
