/*
 * Builds the scrolling body that a panel shares between its two layouts. The view fills its
 * parent, and the FlowWhenSmall on it receives the size limit, the insets and the bars.
 */
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollView.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {

FlowingBody AddFlowingBody(Transform& parent, GameObject& panel, Vec2 belowSize, Vec4 insets,
                           std::vector<Ref<RectTransform>> under, std::vector<Ref<RectTransform>> over, float spacing) {
  GameObject& body = widgets::AddScrollView(parent, "Body", Anchor::Stretch, {}, {});
  body.GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
  FlowWhenSmall& flow = body.AddComponent<FlowWhenSmall>();
  flow.belowSize = belowSize;
  flow.flowInsets = insets;
  flow.panel = panel.GetComponent<RectTransform>();
  flow.under = std::move(under);
  flow.over = std::move(over);
  // The scroll view's content must already carry a FlowLayout, as the next line dereferences it
  // without adding one.
  Transform& content = body.GetComponent<ScrollView>()->content->transform();
  FlowLayout& column = *content.gameObject().GetComponent<FlowLayout>();
  column.column = true;
  column.spacing = {0, spacing};
  return {flow, content};
}

}  // namespace pr::scenes::menu
