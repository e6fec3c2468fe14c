/*
 * Switches an element between two rectangles by the width of its canvas. Awake copies the built
 * rectangle, then each LateUpdate measures the canvas again and hands the answer to Apply. Apply
 * writes only when the answer changes, so a rectangle moved by other code in between keeps its
 * values until then.
 */
#include "platform/ui/NarrowPlacement.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace pr {

bool NarrowPlacement::Narrow() const {
  const Canvas* canvas = Canvas::Of(gameObject());
  if (!canvas) return false;
  // Strictly less: at exactly `belowWidth` the built placement holds.
  return UiSystem::For(Engine::Current()).CanvasSize(*canvas).x < belowWidth;
}

void NarrowPlacement::Awake() {
  if (const RectTransform* rt = GetComponent<RectTransform>()) {
    wide_.anchorMin = rt->anchorMin;
    wide_.anchorMax = rt->anchorMax;
    wide_.pivot = rt->pivot;
    wide_.anchoredPosition = rt->anchoredPosition;
    wide_.sizeDelta = rt->sizeDelta;
  }
  Apply(Narrow());
}

void NarrowPlacement::LateUpdate() { Apply(Narrow()); }

void NarrowPlacement::Apply(bool narrow) {
  if (applied_ == (narrow ? 1 : 0)) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Recorded only once a rectangle is found, so without one the next LateUpdate tries again.
  applied_ = narrow ? 1 : 0;
  if (narrow) {
    rt->Place(anchor, position, size);
    return;
  }
  rt->anchorMin = wide_.anchorMin;
  rt->anchorMax = wide_.anchorMax;
  rt->pivot = wide_.pivot;
  rt->anchoredPosition = wide_.anchoredPosition;
  rt->sizeDelta = wide_.sizeDelta;
}

NarrowPlacement& PlaceWhenNarrow(GameObject& element, Anchor anchor, Vec2 position, Vec2 size, float belowWidth) {
  auto& p = element.AddComponent<NarrowPlacement>();
  p.anchor = anchor;
  p.position = position;
  p.size = size;
  p.belowWidth = belowWidth;
  return p;
}

}  // namespace pr
