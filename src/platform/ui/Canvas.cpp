#include "platform/ui/Canvas.h"

#include <algorithm>

namespace pr {
namespace {
// The interface walks canvases twice a frame; a list saves searching every component for them.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return Registry(); }
void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

float Canvas::ScaleFor(PixelSize screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
  float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::SizeFor(PixelSize screen) const {
  float s = ScaleFor(screen);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

}  // namespace pr
