#include "player/ControlAnchor.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace pr {

Vec3 ControlAnchor::LocalPoint(float fieldOfViewDegrees, float aspect, Vec2 anchor, Vec2 offset, float distance) {
  const float halfHeight = distance * std::tan(fieldOfViewDegrees * 0.5f * kDeg2Rad);
  const float halfWidth = halfHeight * aspect;
  return {(anchor.x * 2 - 1) * halfWidth + offset.x * 2 * halfHeight,
          (anchor.y * 2 - 1) * halfHeight + offset.y * 2 * halfHeight, distance};
}

void ControlAnchor::LateUpdate() {
  const Camera* cam = camera.get();
  if (!cam) return;
  const float aspect = cam->aspect();
  // On a tall screen the width is what a thumb spans: scale by it instead.
  const float fit = std::min(1.0f, aspect / 1.2f);
  transform().localPosition = LocalPoint(cam->fieldOfView, aspect, anchor, offset * fit, distance / fit);
}

}  // namespace pr
