/*
 * Pointer callbacks keep the pressed and hovered state and pass events to listeners, while Update
 * turns that state into a colour and eases the graphic towards it.
 */
#include "platform/ui/Button.h"

#include "platform/time/Time.h"

namespace pr {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

Color Button::TargetTint() const {
  if (!interactable) return disabledColor;
  if (isPressed()) return pressedColor;
  if (isHovered() || focused_) return highlightedColor;
  return normalColor;
}

void Button::Update() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color target = TargetTint();
  // The first tint after enabling is set outright, so no fade starts from a stale colour.
  if (!tintStarted_ || fadeDuration <= 0) {
    g->SetTint(target);
    tintStarted_ = true;
    return;
  }
  // Covers a share of what remains, slowing near the target: a 0.02 s frame with 0.08 s fade
  // closes a quarter of the gap.
  float k = Clamp01(Time::UnscaledDelta() / fadeDuration);
  Color c = g->tint();
  g->SetTint({Lerp(c.r, target.r, k), Lerp(c.g, target.g, k), Lerp(c.b, target.b, k), Lerp(c.a, target.a, k)});
}

void Button::OnDisable() {
  pressedBy_ = -1;
  hovers_ = 0;
  tintStarted_ = false;
}

void Button::OnPointerEnter(const PointerEvent&) { ++hovers_; }
void Button::OnPointerExit(const PointerEvent&) { hovers_ = std::max(0, hovers_ - 1); }

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  pressedBy_ = e.pointerId;
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Only the pointer that holds the press can end it, even if interactable was switched off
  // meanwhile.
  if (pressedBy_ != e.pointerId) return;
  pressedBy_ = -1;
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

}  // namespace pr
