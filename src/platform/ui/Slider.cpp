/*
 * Turns the value into a fraction and writes it into the anchors of the fill and the handle, so
 * both follow their parent's size without any lengths being worked out here.
 */
#include "platform/ui/Slider.h"

namespace pr {

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 2.5 gives 0.75.
  if (maxValue == minValue) return 0;
  float v = (value - minValue) / (maxValue - minValue);
  return std::isfinite(v) ? Clamp01(v) : 0.0f;
}

void Slider::ApplyToFill() {
  float t = normalizedValue();
  Vec2 lo, hi;
  switch (direction) {
    case Direction::LeftToRight: lo = {0, 0}; hi = {t, 1}; break;
    case Direction::RightToLeft: lo = {1 - t, 0}; hi = {1, 1}; break;
    case Direction::BottomToTop: lo = {0, 1 - t}; hi = {1, 1}; break;
    case Direction::TopToBottom: lo = {0, 0}; hi = {1, t}; break;
  }
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // The fill's moving end: at 0.25, RightToLeft fills 0.75 to 1 and the handle stands at 0.75.
    float edge = (direction == Direction::LeftToRight || direction == Direction::TopToBottom) ? t : 1 - t;
    handle->anchorMin = horizontal ? Vec2{edge, 0} : Vec2{0, edge};
    handle->anchorMax = horizontal ? Vec2{edge, 1} : Vec2{1, edge};
  }
}

}  // namespace pr
