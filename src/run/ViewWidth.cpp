/*
 * LateUpdate derives the field of view from the remembered landscape value, not from its own last
 * result, so the widening does not build up over frames.
 */
#include "run/ViewWidth.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace pr {

float ViewWidth::FieldOfViewFor(float vertical, float minHorizontal, float aspect) {
  if (!(aspect > 0)) return vertical;
  const float halfWide = std::tan(minHorizontal * 0.5f * kDeg2Rad);
  // For 28 degrees across at aspect 0.5, tan 14° is about 0.249, doubled to 0.499, which gives
  // about 53 degrees vertically.
  const float needed = 2 * std::atan(halfWide / aspect) * kRad2Deg;
  return std::max(vertical, needed);
}

void ViewWidth::Start() {
  if (Camera* lens = GetComponent<Camera>()) landscape_ = written_ = lens->fieldOfView;
}

void ViewWidth::LateUpdate() {
  Camera* lens = GetComponent<Camera>();
  if (!lens) return;
  // A value other than the last one written here came from elsewhere and becomes the new landscape
  // value.
  if (lens->fieldOfView != written_) landscape_ = lens->fieldOfView;
  written_ = FieldOfViewFor(landscape_, minHorizontalDegrees, lens->aspect());
  lens->fieldOfView = written_;
}

}  // namespace pr
