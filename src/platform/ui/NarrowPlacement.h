#pragma once
// Where an element goes in a narrow window: below `belowWidth` canvas units of width its
// rectangle takes the narrow placement, at or above it the one it was built with. Checked after
// every update, so a resized window re-arranges itself on the next frame.
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace pr {

class NarrowPlacement : public Component {
 public:
  float belowWidth = 1200;
  Anchor anchor = Anchor::Center;
  Vec2 position;
  Vec2 size{100, 100};

  /// The canvas this element is drawn on is narrower than `belowWidth` now.
  bool Narrow() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(bool narrow);
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  Placement wide_;  // the built placement, kept to go back to
  int applied_ = -1;     // -1 none yet, 0 wide, 1 narrow
};

/// Gives `element` a narrow placement.
NarrowPlacement& PlaceWhenNarrow(GameObject& element, Anchor anchor, Vec2 position, Vec2 size, float belowWidth = 1200);

}  // namespace pr
