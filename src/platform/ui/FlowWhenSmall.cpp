/*
 * Switches a panel between its built placement and a scrolling one by saving the built rectangles
 * and writing them back. Awake saves them, then Apply takes the arrangement that Flowing picks
 * from the canvas size; Follow repeats that choice at later layouts, and Apply does its work when
 * the answer changes. Saved placements are restored first in both directions, so the flowing ones
 * are laid over a known start. FitBetweenBars then corrects the list's offsets from the bars'
 * rectangles, which must already be laid out.
 */
#include "platform/ui/FlowWhenSmall.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

template <class F>
void ForEachFlow(GameObject& object, F&& f) {
  if (FlowLayout* flow = object.GetComponent<FlowLayout>()) f(*flow);
  for (Transform* child : object.transform().children()) ForEachFlow(child->gameObject(), f);
}

}  // namespace

bool FlowWhenSmall::Flowing() const {
  const Canvas* canvas = Canvas::Of(gameObject());
  // With no canvas or no current engine there is no size to compare, so the panel counts as built.
  if (!canvas || !Engine::HasCurrent()) return false;
  const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
  // One short side is enough: with the default 1220 × 720, a 1300 × 700 canvas flows because 700 <
  // 720.
  return size.x < belowSize.x || size.y < belowSize.y;
}

void FlowWhenSmall::SizeInFlow(GameObject& item, Vec2 size) {
  // Records no built placement: the item gets its own back through RecordFlowChildren, so it has
  // to be a child of a flow inside the list's content.
  if (RectTransform* rt = item.GetComponent<RectTransform>()) flowSizes_.emplace_back(rt, size);
}

void FlowWhenSmall::PlaceInFlow(GameObject& element, Anchor anchor, Vec2 position, Vec2 size) {
  RectTransform* rt = element.GetComponent<RectTransform>();
  if (!rt) return;
  // Awake covers the list, its panel and its content, so an element outside them is recorded here.
  // It must still stand as built at this call, or a wrong placement would be restored later.
  Record(*rt);
  flowPlaces_.push_back({Ref<RectTransform>(rt), anchor, position, size});
}

void FlowWhenSmall::Record(RectTransform& rt) {
  built_.push_back({Ref<RectTransform>(&rt), rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta});
}

void FlowWhenSmall::RecordFlowChildren(GameObject& object) {
  const bool flows = object.GetComponent<FlowLayout>() != nullptr;
  for (Transform* child : object.transform().children()) {
    // A flow moves its direct children, so these need restoring; the walk goes on below them to
    // reach nested flows.
    if (flows)
      if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) Record(*rt);
    RecordFlowChildren(child->gameObject());
  }
}

void FlowWhenSmall::Awake() {
  if (RectTransform* rt = GetComponent<RectTransform>()) Record(*rt);
  if (RectTransform* p = panel.get()) Record(*p);
  if (ScrollView* list = GetComponent<ScrollView>(); list && list->content) {
    Record(*list->content);
    RecordFlowChildren(list->content->gameObject());
  }
  // Comes last because Apply overwrites the placements recorded above.
  Apply(Flowing());
}

namespace {
// The interface follows these before each layout; a list saves searching the scene for them.
std::vector<FlowWhenSmall*>& Registry() {
  static std::vector<FlowWhenSmall*> all;
  return all;
}
}  // namespace

// Hands out the live list, not a copy: enabling or disabling one of these while looping over it
// changes the list underneath.
const std::vector<FlowWhenSmall*>& FlowWhenSmall::Active() { return Registry(); }
void FlowWhenSmall::OnEnable() { Registry().push_back(this); }
void FlowWhenSmall::OnDisable() { std::erase(Registry(), this); }

void FlowWhenSmall::FitBetweenBars() {
  RectTransform* rt = GetComponent<RectTransform>();
  const Transform* parent = transform().parent();
  const RectTransform* room = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  // As built, the list must keep its recorded placement, so nothing is fitted then.
  if (applied_ != 1 || !rt || !room) return;
  // The bars share the list's parent, so their rectangles are in the units the list is placed in.
  const Rect& r = room->localRect();
  auto shows = [](const RectTransform* bar) {
    if (!bar || !bar->gameObject().activeInHierarchy()) return false;
    const Text* text = bar->GetComponent<Text>();
    return !text || !text->text.empty();
  };
  // Starting from the parent's own edges, a list with no bar showing gets the same offsets as
  // Apply gives it.
  float top = r.y, bottom = r.bottom();
  for (const Ref<RectTransform>& bar : under)
    if (shows(bar.get())) top = std::max(top, bar->localRect().bottom());
  for (const Ref<RectTransform>& bar : over)
    if (shows(bar.get())) bottom = std::min(bottom, bar->localRect().y);
  // Offsets count from the parent's edges. With a parent from 0 to 700, a bar ending at 90,
  // another starting at 640 and insets of 8, the top offset is 98 and the bottom one -68.
  rt->SetOffsets({flowInsets.x, top - r.y + flowInsets.y}, {-flowInsets.z, -(r.bottom() - bottom + flowInsets.w)});
}

void FlowWhenSmall::Apply(bool flowing) {
  // Follow runs before each layout; without this exit the list would jump back to its start every
  // time.
  if (applied_ == (flowing ? 1 : 0)) return;
  applied_ = flowing ? 1 : 0;
  ScrollView* list = GetComponent<ScrollView>();
  for (const Placement& p : built_) {
    RectTransform* rt = p.rect.get();
    if (!rt) continue;
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.anchoredPosition;
    rt->sizeDelta = p.sizeDelta;
  }
  // Standing still, the list's clear window must not catch the clicks meant for what lies under it.
  if (Graphic* window = GetComponent<Graphic>()) window->raycastTarget = flowing;
  if (list) {
    list->SetEnabled(flowing);
    list->ScrollTo(0);
    if (RectTransform* thumb = list->thumb.get(); thumb && !flowing) thumb->gameObject().SetActive(false);
    if (list->content) ForEachFlow(list->content->gameObject(), [flowing](FlowLayout& f) { f.SetEnabled(flowing); });
  }
  if (!flowing) return;
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    rt->SetAnchor(Anchor::Stretch);
    rt->SetOffsets({flowInsets.x, flowInsets.y}, {-flowInsets.z, -flowInsets.w});
  }
  if (RectTransform* p = panel.get()) {
    p->SetAnchor(Anchor::Stretch);
    p->SetOffsets({panelInsets.x, panelInsets.y}, {-panelInsets.z, -panelInsets.w});
  }
  for (const FlowPlace& place : flowPlaces_)
    if (RectTransform* rt = place.rect.get()) rt->Place(place.anchor, place.position, place.size);
  for (auto& [rect, size] : flowSizes_)
    if (RectTransform* rt = rect.get()) {
      // With both anchors on one point nothing stretches, so sizeDelta is the whole size.
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->sizeDelta = size;
    }
}

}  // namespace pr
