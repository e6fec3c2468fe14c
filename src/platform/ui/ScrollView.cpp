/*
 * Moves a tall content rectangle behind a window of fixed height. Arrange measures the content,
 * sets the scroll limit and writes the offset into the content's position; the wheel, drags and
 * ScrollIntoView only change the offset through ScrollTo, so their effect shows at the next
 * Arrange. ScrollIntoView also works from the screen rectangles of the last layout, so it needs
 * one to have run.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

// Half a pixel either way is rounding.
constexpr float kSlack = 1;

// The object's own active flag is not tested, only those of its descendants; ScrollIntoView tests
// the item's flag before calling.
bool HoldsButton(const GameObject& object) {
  if (const Button* b = object.GetComponent<Button>(); b && b->enabled()) return true;
  for (const Transform* child : object.transform().children())
    if (child->gameObject().activeSelf() && HoldsButton(child->gameObject())) return true;
  return false;
}

// An object counts as within itself, so a hit on the window's own element scrolls too.
bool Within(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace

// The limit is the one from the last Arrange; before the first it is 0, and so is the result.
void ScrollView::ScrollTo(float offset) { offset_ = std::clamp(offset, 0.0f, maxOffset_); }

void ScrollView::Arrange(const Rect& window) {
  RectTransform* c = content.get();
  if (!c) return;
  // With a FlowLayout this also arranges the items, so the last call must be made with the width
  // finally used.
  auto heightFor = [c](float width) {
    FlowLayout* flow = c->GetComponent<FlowLayout>();
    return flow ? flow->Arrange(width) : c->sizeDelta.y;
  };
  float width = window.width;
  float height = heightFor(width);
  // Taller than the window: narrower by the thumb's gutter, which may make it taller still.
  if (height > window.height + kSlack && gutter > 0) height = heightFor(width = std::max(1.0f, window.width - gutter));
  contentHeight_ = height;
  windowHeight_ = window.height;
  maxOffset_ = std::max(0.0f, height - window.height);
  // Content that became shorter pulls the offset back, so the window does not stay beyond its end.
  offset_ = std::clamp(offset_, 0.0f, maxOffset_);
  // Pinned to the window's top-left corner. As y runs down, a negative position moves the content
  // up.
  c->anchorMin = c->anchorMax = c->pivot = {0, 0};
  c->anchoredPosition = {0, -offset_};
  c->sizeDelta = {width, height};

  RectTransform* bar = thumb.get();
  if (!bar) return;
  const bool scrolls = maxOffset_ > 0;
  if (bar->gameObject().activeSelf() != scrolls) bar->gameObject().SetActive(scrolls);
  if (!scrolls) return;
  const float barWidth = std::max(2.0f, gutter * 0.5f);
  bar->anchorMin = bar->anchorMax = bar->pivot = {1, 0};
  // The thumb stands for the window at the scale of the whole content. A window of 200 on content
  // of 800 gives a thumb 50 high; at offset 300 it starts at 75, and at the limit of 600 it starts
  // at 150 and ends at the bottom. Across, it is centred in the gutter.
  bar->anchoredPosition = {-(gutter - barWidth) / 2, window.height * offset_ / height};
  bar->sizeDelta = {barWidth, std::max(barWidth, window.height * window.height / height)};
}

bool ScrollView::Shows(const Rect& r) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return true;
  const Rect& w = rt->screenRect();
  // Only the vertical edges count; an item wider than the window still shows.
  return r.y >= w.y - kSlack && r.bottom() <= w.bottom() + kSlack;
}

GameObject* ScrollView::ItemOf(const GameObject& element) const {
  // Climbs until the parent is the content. The content itself, or an element outside it, gives
  // null.
  const RectTransform* c = content.get();
  if (!c) return nullptr;
  for (const Transform* t = &element.transform(); t; t = t->parent())
    if (t->parent() == &c->transform()) return &t->gameObject();
  return nullptr;
}

void ScrollView::ScrollIntoView(const GameObject& element) {
  GameObject* item = ItemOf(element);
  const RectTransform* c = content.get();
  if (!item || !c) return;
  // The smallest part that shows on its own, as the interface judges them: down from the item
  // through the groups that flow their parts apart.
  const GameObject* part = item;
  while (part != &element) {
    const FlowLayout* flow = part->GetComponent<FlowLayout>();
    // Stops at a group that does not flow its parts, keeps them together or has a graphic of its
    // own: that group has to be shown whole.
    if (!flow || flow->together || part->GetComponent<Graphic>()) break;
    const Transform* t = &element.transform();
    while (t->parent() && t->parent() != &part->transform()) t = t->parent();
    part = &t->gameObject();
  }
  const RectTransform* rt = part->GetComponent<RectTransform>();
  if (!rt) return;
  // Both rectangles moved by the same scroll, so their difference is a place in the content
  // whatever the offset was at the last layout.
  const float top = rt->screenRect().y / std::max(1e-4f, rt->pixelScale().y) -
                    c->screenRect().y / std::max(1e-4f, c->pixelScale().y);  // canvas units down the content
  const float bottom = top + rt->screenRect().height / std::max(1e-4f, rt->pixelScale().y);
  // Whether no other active item before (`first`) or after (`last`) this one holds a button.
  bool first = true, last = true, seen = false;
  for (const Transform* t : c->transform().children()) {
    const GameObject& other = t->gameObject();
    if (&other == item) {
      seen = true;
      continue;
    }
    if (!other.activeSelf() || !HoldsButton(other)) continue;
    (seen ? last : first) = false;
  }
  // For the first item this gives 0 when its bottom lies within one window height of the content's
  // top, which also shows a heading above it. A lower one scrolls just until its bottom shows.
  if (first) ScrollTo(std::max(0.0f, bottom - windowHeight_));
  else if (last) ScrollTo(std::min(maxOffset_, top));
  else if (top < offset_) ScrollTo(top);
  else if (bottom > offset_ + windowHeight_) ScrollTo(bottom - windowHeight_);
}

void ScrollView::Update() {
  const float notches = Input::MouseWheel();
  if (notches == 0 || !Input::MousePresent() || !Engine::HasCurrent()) return;
  // Only the list under the pointer, and not one a dialog covers.
  GameObject* hit = UiSystem::For(Engine::Current()).HitTest(Input::MousePosition());
  // A positive notch lowers the offset, towards the top of the list.
  if (hit && Within(*hit, gameObject())) ScrollTo(offset_ - notches * wheelStep);
}

void ScrollView::OnPointerDown(const PointerEvent&) { dragFrom_ = offset_; }

void ScrollView::OnDrag(const PointerEvent& e) {
  const RectTransform* rt = GetComponent<RectTransform>();
  const float perUnit = rt ? rt->pixelScale().y : 1;
  // Measured from the press, not from the last event, so clamping at an end loses no movement. At
  // 2 pixels per unit, dragging up 40 pixels adds 20 units to the starting offset.
  if (perUnit > 0) ScrollTo(dragFrom_ - (e.position.y - e.pressPosition.y) / perUnit);
}

}  // namespace pr
