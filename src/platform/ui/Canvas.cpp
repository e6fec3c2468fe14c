/*
 * Keeps the list of enabled canvases and works out how window pixels map to canvas units. The base
 * scale comes from the reference resolution, the zoom from the text size, and their product
 * divides the window into the canvas's own size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace pr {
namespace {
// The interface walks canvases twice a frame; a list saves searching every component for them.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

// This is the live list: enabling or disabling a canvas while walking it changes it underfoot.
const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}
void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

namespace {

float BaseScale(const Canvas& c, PixelSize screen) {
  if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
  float byWidth = std::log2(static_cast<float>(screen.width) / c.referenceResolution.x);
  float byHeight = std::log2(static_cast<float>(screen.height) / c.referenceResolution.y);
  // Blending logarithms: a 2560×720 window on a 1280×720 reference gives 1 and 0, so at 0.5 the
  // scale is about 1.41.
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(c.matchWidthOrHeight)));
}

}  // namespace

float Canvas::ZoomFor(PixelSize screen, float textSize) const {
  if (!growsWithText || textSize <= 1 || screen.width <= 0 || screen.height <= 0) return 1;
  const float s = BaseScale(*this, screen);
  const float w = static_cast<float>(screen.width) / s, h = static_cast<float>(screen.height) / s;
  float zoom = textSize;
  // Limits growth to what leastSize allows: 1280×720 units with a least side of 360 stop at 720 /
  // 360 = 2, even for text size 3.
  if (leastSize.x > 0) zoom = std::min(zoom, std::max(w, h) / leastSize.x);
  if (leastSize.y > 0) zoom = std::min(zoom, std::min(w, h) / leastSize.y);
  // A window already below leastSize gives less than 1; the canvas then keeps its base scale.
  return std::max(1.0f, zoom);
}

float Canvas::ScaleFor(PixelSize screen, float textSize) const { return BaseScale(*this, screen) * ZoomFor(screen, textSize); }

Vec2 Canvas::SizeFor(PixelSize screen, float textSize) const {
  float s = ScaleFor(screen, textSize);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

}  // namespace pr
