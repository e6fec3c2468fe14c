/*
 * Flows children into lines in one pass, gathering a line until the next child no longer fits and
 * then placing it. Placing overwrites a child's anchors and size, so the built values are
 * remembered on first sight and later layouts start from those. Nested flows are arranged first,
 * since their height decides the line's.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    float x = padding.x + (centred && !spread ? (room - lineWidth) / 2 : 0);
    // Spreading shares out the spare width: two children of 50 with spacing 12 in a room of 300
    // get a gap of 12 + 188 = 200, so the second ends at 300.
    const float gap = spread && line.size() > 1 ? spacing.x + (room - lineWidth) / static_cast<float>(line.size() - 1) : spacing.x;
    for (const Placed& p : line) {
      p.rect->anchorMin = p.rect->anchorMax = p.rect->pivot = {0, 0};
      p.rect->anchoredPosition = {x, y + (lineHeight - p.size.y) / 2};
      p.rect->sizeDelta = p.size;
      x += p.size.x + gap;
    }
    y += lineHeight;
    line.clear();
    lineWidth = lineHeight = 0;
  };
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !object.activeSelf()) continue;
    // The reference holds until the next DesignOf on this layout; an inner Arrange touches only
    // its own list.
    const Design& design = DesignOf(*rect);
    const float w = design.fillsLine ? room : std::min(design.size.x, room);
    FlowLayout* inner = object.GetComponent<FlowLayout>();
    float h = inner && inner->enabled() ? inner->Arrange(w) : design.size.y;
    // Its words wrapped at its width, with the pixel's slack a fitted text keeps.
    if (const Text* text = object.GetComponent<Text>(); text && text->wrap && !text->text.empty())
      h = std::max(h, std::ceil(text->PreferredSize(w - 2).y) + 2);
    const bool ownLine = design.fillsLine || column;
    // The half unit keeps rounding from breaking a line that just fits. A child with its own line
    // first closes whatever was gathered before it.
    if (ownLine || (!line.empty() && lineWidth + spacing.x + w > room + 0.5f)) finishLine();
    lineWidth += (line.empty() ? 0 : spacing.x) + w;
    lineHeight = std::max(lineHeight, h);
    line.push_back({rect, {w, h}});
    if (ownLine) finishLine();
  }
  // Places the last, partly filled line; with no children the result is just the padding.
  finishLine();
  return y + padding.w;
}

}  // namespace pr
