#pragma once
// Lays its element's children out in lines, left to right, as many to a line as its width holds,
// lines from the top down, and gives the element the height they take. A child keeps the size it
// was built with (no wider than a line); one built to stretch across takes a line of its own. A
// child with a FlowLayout of its own flows inside the width it gets, so a caption and its controls
// stand side by side where there is room and the controls go under the caption where there is not.
// A text child is as tall as its words need at its width (at least as tall as it was built).
// Children that are inactive take no room.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pr {

class RectTransform;

class FlowLayout : public Component {
 public:
  /// Canvas units between children of a line (x) and between lines (y).
  Vec2 spacing{12, 10};
  /// Canvas units left free round the whole flow: left and top (x, y), right and bottom (z, w).
  Vec4 padding{0, 0, 0, 0};
  /// Lines centred across the width; off: from the left.
  bool centred = true;
  /// Every child on a line of its own: a column.
  bool column = false;
  /// A line of several children spreads across the whole width: the first at the left, the last
  /// at the right (a bar with something at each end). A line of one keeps to the left.
  bool spread = false;
  /// In a scrolling list, shows only whole (a caption with its controls); off, each of its parts
  /// shows where the list's window holds it.
  bool together = false;

  /// Places the children inside `width` canvas units; returns the height they take, padding included.
  /// The interface calls it at each layout.
  float Arrange(float width);

 private:
  /// A child as it was built, before it was first placed.
  struct Design {
    Ref<RectTransform> rect;
    Vec2 size;
    bool fillsLine = false;
  };
  const Design& DesignOf(RectTransform& rect);
  std::vector<Design> designs_;
};

}  // namespace pr
