#pragma once
// Keeps an on-screen control (a child of the camera) at a corner of the view whatever the
// window's shape, so the pad and the button stay under the thumbs of a phone held either way.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Camera;

class ControlAnchor : public Component {
 public:
  Ref<Camera> camera;
  /// Corner or edge of the view, 0 … 1 from the left and from the bottom.
  Vec2 anchor{0, 0};
  /// Offset from the anchor in screen heights (so it keeps its size on any aspect).
  Vec2 offset{0.2f, 0.2f};
  /// Metres in front of the lens on a landscape window; further on a tall one, where the control
  /// keeps its share of the screen's width rather than of its height.
  float distance = 8;

  /// Where the anchored point is in the camera's own space, for a view of this aspect.
  static Vec3 LocalPoint(float fieldOfViewDegrees, float aspect, Vec2 anchor, Vec2 offset, float distance);

  void LateUpdate() override;
};

}  // namespace pr
