#pragma once
// A panel laid out two ways: as built where its canvas is large enough, and as a scrolling flow
// where the canvas is smaller than `belowSize` canvas units either way (a tall window, a large
// text size). It sits on the panel's list, a ScrollView whose content holds the panel's items. As
// built, the list stands still and fills its place, every item in its built placement; flowing,
// the content and each flow inside it arrange the items and the list scrolls. Checked after every
// layout, so a resized window or a new text size re-arranges it before it is next drawn or clicked.
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace pr {

class GameObject;
class RectTransform;

class FlowWhenSmall : public Component {
 public:
  Vec2 belowSize{1220, 720};
  /// While flowing, the list's insets from its parent's edges (left, top, right, bottom), canvas units.
  Vec4 flowInsets;
  /// Optional bars of the same parent whose height may change (their lines wrap), built before
  /// the list so they are laid out first: while flowing, the list starts `flowInsets.y` under
  /// the lowest of `under` and ends `flowInsets.w` over the highest of `over`. A bar that is a
  /// text with nothing to say takes no room.
  std::vector<Ref<RectTransform>> under, over;
  /// Optional: the dialog the list is in, which while flowing fills its own parent (the canvas)
  /// but for `panelInsets` (left, top, right, bottom), canvas units.
  Ref<RectTransform> panel;
  Vec4 panelInsets{8, 8, 8, 8};

  /// The canvas is smaller than belowSize now.
  bool Flowing() const;
  /// `item` is `size` large while flowing (as built otherwise), and no longer stretches across.
  void SizeInFlow(GameObject& item, Vec2 size);
  /// `element`, outside the list (a status line, a way back), takes this placement while flowing.
  void PlaceInFlow(GameObject& element, Anchor anchor, Vec2 position, Vec2 size);

  /// Fits the list between its bars as they were just laid out; the interface calls it at each
  /// layout, before it lays the list out.
  void FitBetweenBars();

  /// Takes the placements for the canvas as it is now; the interface calls it for every enabled
  /// one on an active object before each layout.
  void Follow() { Apply(Flowing()); }
  static const std::vector<FlowWhenSmall*>& Active();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Placement {
    Ref<RectTransform> rect;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  void Record(RectTransform& rect);
  void RecordFlowChildren(GameObject& object);
  void Apply(bool flowing);
  std::vector<Placement> built_;
  std::vector<std::pair<Ref<RectTransform>, Vec2>> flowSizes_;
  struct FlowPlace {
    Ref<RectTransform> rect;
    Anchor anchor;
    Vec2 position, size;
  };
  std::vector<FlowPlace> flowPlaces_;
  int applied_ = -1;  // -1 none yet, 0 as built, 1 flowing
};

}  // namespace pr
