#include "player/GroundMarker.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace pr {

float GroundMarker::ScaleFor(float bandMetres, float minBandPixels, float pixelsPerMetre) {
  if (!(bandMetres > 0) || !(pixelsPerMetre > 0)) return 1;
  return std::max(1.0f, minBandPixels / (bandMetres * pixelsPerMetre));
}

void GroundMarker::LateUpdate() {
  Camera* lens = Camera::main();
  if (!lens) return;
  // One metre across the view, at the ring: how many pixels it spans there.
  const Vec3 at = transform().position();
  const Vec3 a = lens->WorldToScreenPoint(at);
  const Vec3 b = lens->WorldToScreenPoint(at + lens->transform().right());
  if (a.z <= 0) return;
  const float s = ScaleFor(bandMetres, minBandPixels, std::hypot(b.x - a.x, b.y - a.y));
  transform().localScale = {s, 1, s};
}

}  // namespace pr
