#pragma once
// Where an interface element sits: a rectangle anchored to its parent's (or the canvas's).
//
// Units are canvas units: pixels at the canvas's reference resolution. Coordinates run like the
// screen's: x right, y DOWN, (0, 0) at the parent's top-left corner. So anchor (0, 0) is the
// parent's top-left corner, (1, 1) its bottom-right, (0.5, 0.5) its centre, and a positive
// anchoredPosition.y moves an element down.
//
// The rectangle: the anchors mark two points of the parent (anchorMin, anchorMax); when they are
// equal the element has a fixed size (sizeDelta) and its pivot sits at the anchor plus
// anchoredPosition; when they differ the element stretches with the parent, sizeDelta adding to
// the stretched size. The object's transform localScale (x, y) scales the element and its
// children about the pivot.
#include "platform/math/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace pr {

/// Common anchor settings: a corner, an edge's middle, the centre, or stretching.
enum class Anchor {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
  StretchTop, StretchMiddle, StretchBottom,    // full width at the top / middle / bottom
  StretchLeft, StretchCenter, StretchRight,    // full height at the left / centre / right
  Stretch,                                     // fills the parent
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that anchoredPosition places, (0, 0) top-left … (1, 1) bottom-right.
  Vec2 pivot{0.5f, 0.5f};
  /// Canvas units from the anchor point to the pivot.
  Vec2 anchoredPosition;
  /// Canvas units: the size when the anchors meet; added to the stretched size when they differ.
  Vec2 sizeDelta{100, 100};

  /// Anchors and pivot from a preset (the pivot goes to the same corner or edge).
  void SetAnchor(Anchor anchor);
  /// A fixed-size element: anchored by `anchor`, `position` from it, `size` big.
  void Place(Anchor anchor, Vec2 position, Vec2 size);
  /// Stretches between the anchors with insets: `offsetMin` from the anchorMin corner (left, top)
  /// and `offsetMax` from the anchorMax corner (right, bottom; positive moves right/down).
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  /// Grows whole, about its pivot, with the player's text size: as far as that size asks and
  /// its parent's rectangle holds it (a panel never grows off the window), and never shrinks.
  bool growsWithText = false;

  // --- Computed by the interface at each layout -----------------------------------------------
  /// On screen, window pixels (after canvas scaling and every localScale up the hierarchy).
  const Rect& screenRect() const { return screenRect_; }
  /// In the parent's canvas units.
  const Rect& localRect() const { return localRect_; }
  /// Screen pixels per canvas unit here.
  Vec2 pixelScale() const { return map_.scale; }
  /// Window pixels to this element's canvas units and back.
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToScreen(Vec2 local) const { return map_.offset + Vec2{map_.scale.x * local.x, map_.scale.y * local.y}; }

  /// screen = offset + scale · local, for this element's rectangle and its children's.
  struct Map {
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return offset + Vec2{scale.x * p.x, scale.y * p.y}; }
  };
  /// Lays this element out inside a parent rectangle (in the parent's units, mapped by `parent`),
  /// growing by up to `growth` when it growsWithText.
  void Layout(const Rect& parentRect, const Map& parent, float growth = 1);
  /// How much it grew at the last layout (1: not at all).
  float grown() const { return grown_; }
  /// The map this element's children use.
  const Map& childMap() const { return childMap_; }

 private:
  Rect localRect_;
  Rect screenRect_;
  Map map_;
  Map childMap_;
  float grown_ = 1;
};

}  // namespace pr
