#pragma once
// A list taller than its room: this element is the window onto `content` (a child of it), which
// it moves up and down. Only the content's items (its children) that lie wholly inside the window
// are drawn and take pointer events, so nothing shows cut at an edge. The mouse wheel over the
// window and a drag on it scroll it; a button the keys' focus moves to scrolls into view (the
// interface offers the scrolled-away buttons to the focus). A thin bar, `thumb`, shows where the
// window is when the list is longer than it.
//
// The content's height: what its FlowLayout takes when it has one, else its own sizeDelta.y.
#include "platform/math/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace pr {

class GameObject;
class RectTransform;

class ScrollView : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  /// Optional: a child of this element (not of the content) moved and sized to show the window.
  Ref<RectTransform> thumb;
  /// Canvas units at the right of the window kept for the thumb.
  float gutter = 10;
  /// Canvas units one wheel notch moves.
  float wheelStep = 60;

  /// Canvas units the content is scrolled up, 0 … maxOffset().
  float offset() const { return offset_; }
  void ScrollTo(float offset);
  float maxOffset() const { return maxOffset_; }
  /// Canvas units, as arranged last.
  float contentHeight() const { return contentHeight_; }

  /// Places the content for the window's own rectangle (canvas units); the interface calls it at
  /// each layout, before it lays the content out.
  void Arrange(const Rect& window);
  /// Whether an item laid out at `screen` (window pixels) shows whole in the window.
  bool Shows(const Rect& screen) const;
  /// Scrolls the least that brings the item holding `element` wholly into view (all the way to
  /// an end for the first and last items that hold a button, so what stands beyond them shows).
  void ScrollIntoView(const GameObject& element);
  /// The item (a child of the content) that holds `element`, or null.
  GameObject* ItemOf(const GameObject& element) const;

  /// Every frame: the wheel over the window.
  void Update() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float offset_ = 0;
  float maxOffset_ = 0;
  float contentHeight_ = 0;
  float windowHeight_ = 0;
  float dragFrom_ = 0;  // the offset when the drag began
};

}  // namespace pr
