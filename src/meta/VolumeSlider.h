#pragma once
// A volume bar the player sets: pressing or dragging along it picks the level, and its two
// buttons (or their keys) step it by a tenth. Each change is saved and heard at once.
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace pr {

class Slider;

class VolumeSlider : public Component, public PointerHandler {
 public:
  /// The music volume; otherwise the sound volume.
  bool music = false;
  static constexpr float kStep = 0.1f;

  /// The volume as saved, 0 … 1.
  float Volume() const;
  /// Saves, applies and shows `volume` (clamped).
  void SetVolume(float volume);
  void Step(int tenths) { SetVolume(Volume() + kStep * static_cast<float>(tenths)); }

  void Start() override;
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }

 private:
  void SetFromPointer(Vec2 window);
  void Show();
};

}  // namespace pr
