#include "platform/ui/FlowLayout.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pr {

const FlowLayout::Design& FlowLayout::DesignOf(RectTransform& rect) {
  for (const Design& d : designs_)
    if (d.rect.get() == &rect) return d;
  // Stretching across: the anchors' span is the parent's whole width, so the line is its own.
  const bool fills = rect.anchorMax.x - rect.anchorMin.x > 0.5f;
  std::erase_if(designs_, [](const Design& d) { return !d.rect; });
  designs_.push_back({Ref<RectTransform>(&rect), rect.sizeDelta, fills});
  return designs_.back();
}

float FlowLayout::Arrange(float width) {
  struct Placed {
    RectTransform* rect;
    Vec2 size;
  };
  const float room = std::max(1.0f, width - padding.x - padding.z);
  std::vector<Placed> line;
  float lineWidth = 0, lineHeight = 0, y = padding.y;
  bool first = true;
  auto finishLine = [&] {
    if (line.empty()) return;
    if (!first) y += spacing.y;
    first = false;
    float x = padding.x + (centred ? (room - lineWidth) / 2 : 0);
    for (const Placed& p : line) {
      p.rect->anchorMin = p.rect->anchorMax = p.rect->pivot = {0, 0};
      p.rect->anchoredPosition = {x, y + (lineHeight - p.size.y) / 2};
      p.rect->sizeDelta = p.size;
      x += p.size.x + spacing.x;
    }
    y += lineHeight;
    line.clear();
    lineWidth = lineHeight = 0;
  };
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !object.activeSelf()) continue;
    const Design& design = DesignOf(*rect);
    const float w = design.fillsLine ? room : std::min(design.size.x, room);
    FlowLayout* inner = object.GetComponent<FlowLayout>();
    const float h = inner ? inner->Arrange(w) : design.size.y;
    if (design.fillsLine || (!line.empty() && lineWidth + spacing.x + w > room + 0.5f)) finishLine();
    lineWidth += (line.empty() ? 0 : spacing.x) + w;
    lineHeight = std::max(lineHeight, h);
    line.push_back({rect, {w, h}});
    if (design.fillsLine) finishLine();
  }
  finishLine();
  return y + padding.w;
}

}  // namespace pr
