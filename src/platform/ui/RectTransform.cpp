/*
 * Turns anchors, pivot, position and size into a rectangle in the parent's units, and into a map
 * from those units to window pixels. The setters only store values; screenRect, localRect and the
 * map stay as they were until Layout runs. Layout needs the parent's rectangle and map, so a
 * parent has to be laid out before its children.
 */
#include "platform/ui/RectTransform.h"

namespace pr {
namespace {

struct Preset {
  Vec2 min, max, pivot;
};

// On an axis where the two anchors meet, the pivot takes the same value, so position 0 puts the
// element flush with that edge or centre. On a stretched axis the pivot is 0.5.
Preset PresetOf(Anchor a) {
  switch (a) {
    case Anchor::TopLeft: return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Top: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::TopRight: return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft: return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Bottom: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::BottomRight: return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::StretchTop: return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchBottom: return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case Anchor::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
    case Anchor::Stretch: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  }
  return {};
}

/// How far a rectangle scaled by `scale` about `pivot` may grow before one of its sides leaves
/// `parent` (all in the parent's units); 1 when it already sticks out.
float RoomToGrow(const Rect& rect, Vec2 pivot, Vec2 scale, const Rect& parent) {
  float room = 1e9f;
  auto side = [&room](float toParent, float toEdge) {
    // A side lies at its distance from the pivot times the growth, so it reaches the parent at the
    // ratio of the two distances: 50 units to the parent and 20 to the side give 2.5. A side on
    // the pivot does not move and sets no limit; skipping it also avoids dividing by zero.
    if (toEdge > 1e-4f) room = std::min(room, toParent / toEdge);
  };
  side(pivot.x - parent.x, std::fabs(scale.x) * (pivot.x - rect.x));
  side(parent.right() - pivot.x, std::fabs(scale.x) * (rect.right() - pivot.x));
  side(pivot.y - parent.y, std::fabs(scale.y) * (pivot.y - rect.y));
  side(parent.bottom() - pivot.y, std::fabs(scale.y) * (rect.bottom() - pivot.y));
  return std::max(1.0f, room);
}

}  // namespace

void RectTransform::SetAnchor(Anchor anchor) {
  Preset p = PresetOf(anchor);
  anchorMin = p.min;
  anchorMax = p.max;
  pivot = p.pivot;
}

void RectTransform::Place(Anchor anchor, Vec2 position, Vec2 size) {
  SetAnchor(anchor);
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  // The pivot is placed so the two corners land exactly at their offsets.
  sizeDelta = offsetMax - offsetMin;
  // With the pivot at 0.5, offsets 10 and -30 give a size of -40 and a position of 10 - 20 = -10.
  // In a parent 200 wide, stretched, that runs from 10 to 170. The current pivot is used, so set
  // the anchors and pivot first.
  anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  // An axis scaled to zero has no inverse, so it answers 0.
  return {map_.scale.x != 0 ? (screen.x - map_.offset.x) / map_.scale.x : 0,
          map_.scale.y != 0 ? (screen.y - map_.offset.y) / map_.scale.y : 0};
}

void RectTransform::Layout(const Rect& parentRect, const Map& parent, float growth) {
  Vec2 a0{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
  Vec2 a1{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
  Vec2 size = (a1 - a0) + sizeDelta;
  Vec2 pivotPoint{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x, a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
  localRect_ = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};

  // This element's scale about its pivot, on top of the parent's map.
  Vec3 s3 = transform().localScale;
  Vec2 s{s3.x, s3.y};
  // Growth of 1 or less leaves the size alone, and RoomToGrow caps the rest at the first side to
  // meet the parent.
  grown_ = growsWithText && growth > 1 ? std::min(growth, RoomToGrow(localRect_, pivotPoint, s, parentRect)) : 1;
  s = s * grown_;
  map_.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // Scaling about the pivot must leave the pivot where it is, hence the offset pivot - pivot · s.
  // With the pivot at 100 and s = 2 the offset is -100: 100 stays at 100 and 150 goes to 200.
  map_.offset = parent.Apply({pivotPoint.x - pivotPoint.x * s.x, pivotPoint.y - pivotPoint.y * s.y});
  childMap_ = map_;

  Vec2 tl = map_.Apply({localRect_.x, localRect_.y});
  Vec2 br = map_.Apply({localRect_.right(), localRect_.bottom()});
  // A negative scale swaps the corners, so the smaller coordinate and the absolute size keep the
  // rectangle upright.
  screenRect_ = {std::min(tl.x, br.x), std::min(tl.y, br.y), std::fabs(br.x - tl.x), std::fabs(br.y - tl.y)};
}

}  // namespace pr
