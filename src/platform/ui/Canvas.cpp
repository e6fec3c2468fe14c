#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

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

namespace {

float BaseScale(Vec2 reference, float match, PixelSize screen) {
  if (reference.x <= 0 || reference.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
  float byWidth = std::log2(static_cast<float>(screen.width) / reference.x);
  float byHeight = std::log2(static_cast<float>(screen.height) / reference.y);
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}

}  // namespace

float Canvas::TextScaleFor(PixelSize screen) const {
  if (!scalesWithText || !Engine::HasCurrent() || screen.width <= 0 || screen.height <= 0) return 1;
  const float textSize = UiSystem::For(Engine::Current()).textSize();
  if (textSize <= 1) return 1;
  const float base = BaseScale(referenceResolution, matchWidthOrHeight, screen);
  const float w = static_cast<float>(screen.width) / base, h = static_cast<float>(screen.height) / base;
  const float longSide = std::max(w, h), shortSide = std::min(w, h);
  float room = textSize;
  if (leastSize.x > 0) room = std::min(room, longSide / leastSize.x);
  if (leastSize.y > 0) room = std::min(room, shortSide / leastSize.y);
  return std::clamp(room, 1.0f, textSize);
}

float Canvas::ScaleFor(PixelSize screen) const {
  return BaseScale(referenceResolution, matchWidthOrHeight, screen) * TextScaleFor(screen);
}

Vec2 Canvas::SizeFor(PixelSize screen) const {
  float s = ScaleFor(screen);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

}  // namespace pr
