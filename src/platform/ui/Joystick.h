#pragma once
// The on-screen joystick: a round pad whose handle follows the pointer that went down on it and
// springs back to the centre when it lifts. It reports a horizontal and a vertical axis in
// -1 … 1 (right and up positive): from the pointer while one holds the pad, otherwise from the
// keyboard's arrows and WASD and the gamepad's left stick, which the handle then shows.
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace pr {

class Joystick : public Component, public PointerHandler {
 public:
  /// The handle, a child anchored at the pad's centre.
  Ref<RectTransform> handle;
  /// How far the handle may move from the centre, as a fraction of the pad's radius.
  float handleRange = 0.6f;
  /// Deflections below this (0 … 1) read as 0.
  float deadZone = 0.08f;
  /// The handle's return: higher springs back faster (per second).
  float springRate = 18;
  /// Off: only the pointer moves it (keys and gamepad are not shown).
  bool followKeys = true;

  float Horizontal() const { return Axes().x; }
  float Vertical() const { return Axes().y; }
  /// Both axes, inside the unit circle.
  Vec2 Axes() const;
  /// A pointer holds the pad.
  bool isTouched() const { return pointer_ >= 0; }

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  /// Pad radius in window pixels.
  float RadiusPixels() const;
  void Follow(Vec2 screen);

  int pointer_ = -1;
  Vec2 pointerAxes_;
  Vec2 shown_;  // the handle's offset as axes, springing towards the reported axes
};

}  // namespace pr
