#include "platform/ui/FlowWhenSmall.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

const Canvas* CanvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

template <class F>
void ForEachFlow(GameObject& object, F&& f) {
  if (FlowLayout* flow = object.GetComponent<FlowLayout>()) f(*flow);
  for (Transform* child : object.transform().children()) ForEachFlow(child->gameObject(), f);
}

}  // namespace

bool FlowWhenSmall::Flowing() const {
  const Canvas* canvas = CanvasOf(gameObject());
  if (!canvas || !Engine::HasCurrent()) return false;
  const UiSystem& ui = UiSystem::For(Engine::Current());
  const Vec2 size = canvas->SizeFor(ui.screenSize(), ui.textSize());
  return size.x < belowSize.x || size.y < belowSize.y;
}

void FlowWhenSmall::SizeInFlow(GameObject& item, Vec2 size) {
  if (RectTransform* rt = item.GetComponent<RectTransform>()) flowSizes_.emplace_back(rt, size);
}

void FlowWhenSmall::Record(RectTransform& rt) {
  built_.push_back({Ref<RectTransform>(&rt), rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta});
}

void FlowWhenSmall::RecordFlowChildren(GameObject& object) {
  const bool flows = object.GetComponent<FlowLayout>() != nullptr;
  for (Transform* child : object.transform().children()) {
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
  Apply(Flowing());
}

void FlowWhenSmall::LateUpdate() {
  const bool flowing = Flowing();
  Apply(flowing);
  RectTransform* rt = GetComponent<RectTransform>();
  if (!flowing || !rt) return;
  // The bars as laid out this frame, in the parent's units the list shares.
  float top = flowInsets.y, bottom = flowInsets.w;
  if (const RectTransform* bar = under.get(); bar && bar->gameObject().activeInHierarchy()) top += bar->localRect().bottom();
  if (const RectTransform* bar = over.get(); bar && bar->gameObject().activeInHierarchy())
    if (const Transform* parent = transform().parent())
      if (const RectTransform* p = parent->gameObject().GetComponent<RectTransform>())
        bottom += p->localRect().bottom() - bar->localRect().y;
  rt->SetOffsets({flowInsets.x, top}, {-flowInsets.z, -bottom});
}

void FlowWhenSmall::Apply(bool flowing) {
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
  for (auto& [rect, size] : flowSizes_)
    if (RectTransform* rt = rect.get()) {
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->sizeDelta = size;
    }
}

}  // namespace pr
