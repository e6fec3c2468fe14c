/*
 * Turns a pointer on the pad, or the shared key and stick axes, into one direction, and moves the
 * handle to show it. Pointer events store the axes, Axes chooses the source when asked, and Update
 * eases the handle without affecting what is reported.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace pr {

float Joystick::RadiusPixels() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  // This is the handle's reach, not the full pad: 200 × 160 pixels at 0.6 gives 48.
  return 0.5f * std::min(rt->screenRect().width, rt->screenRect().height) * handleRange;
}

void Joystick::Follow(Vec2 screen) {
  const RectTransform* rt = GetComponent<RectTransform>();
  float radius = RadiusPixels();
  if (!rt || radius <= 0) return;
  const Rect& r = rt->screenRect();
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  Vec2 d = (screen - centre) / radius;
  // Screen y grows downwards; the joystick's vertical axis grows upwards.
  pointerAxes_ = Vec2{d.x, -d.y}.ClampedTo(1.0f);
}

Vec2 Joystick::Axes() const {
  Vec2 a = isTouched() ? pointerAxes_ : (followKeys ? Input::JoystickAxes() : Vec2{});
  float length = a.Length();
  // The dead zone is measured on the length, not per axis; beyond it values are not rescaled, so
  // they start at deadZone rather than 0.
  if (length < deadZone) return {};
  return a.ClampedTo(1.0f);
}

void Joystick::Update() {
  Vec2 target = Axes();
  if (isTouched()) {
    shown_ = target;  // the handle stays under the finger
  } else {
    // The exponential makes the return independent of frame rate: 18 per second over 1/60 second
    // covers about 26% of what is left.
    float k = 1.0f - std::exp(-springRate * Time::UnscaledDelta());
    shown_ = shown_ + (target - shown_) * k;
  }
  if (RectTransform* h = handle.get()) {
    const RectTransform* rt = GetComponent<RectTransform>();
    // anchoredPosition is in local units, so the reach is measured again from localRect instead of
    // in pixels.
    float radiusUnits = rt ? 0.5f * std::min(rt->localRect().width, rt->localRect().height) * handleRange : 0;
    h->anchoredPosition = Vec2{shown_.x, -shown_.y} * radiusUnits;
  }
}

void Joystick::OnDisable() {
  // Lets go of the pointer, or a lift missed while disabled would leave the pad held.
  pointer_ = -1;
  pointerAxes_ = {};
  shown_ = {};
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pointer_ >= 0) return;  // one finger steers
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  // Another finger lifting must not release the one that steers.
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  pointerAxes_ = {};
}

}  // namespace pr
