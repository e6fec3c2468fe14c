/*
 * Passes each change through SetVolume, which rounds it, saves it under the key the music flag
 * picks and redraws the bar from the saved value.
 */
#include "meta/VolumeSlider.h"

#include <cmath>

#include "meta/VolumeSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace pr {

float VolumeSlider::Volume() const { return music ? VolumeSettings::Music() : VolumeSettings::Sound(); }

void VolumeSlider::SetVolume(float volume) {
  // Steps land on whole tenths, not on 0.30000001.
  volume = Clamp01(std::round(volume * 100) / 100);
  if (music) {
    VolumeSettings::SetMusic(volume);
  } else {
    VolumeSettings::SetSound(volume);
  }
  Show();
}

void VolumeSlider::Start() { Show(); }

void VolumeSlider::SetFromPointer(Vec2 window) {
  auto* rect = GetComponent<RectTransform>();
  // A bar without width would divide by zero below.
  if (!rect || rect->screenRect().width <= 0) return;
  const Rect& r = rect->screenRect();
  // A press at x 150 on a bar that starts at 100 and is 200 wide gives 0.25; past either end
  // SetVolume clamps it.
  SetVolume((window.x - r.x) / r.width);
}

void VolumeSlider::Show() {
  if (auto* bar = GetComponent<Slider>()) bar->value = Volume();
}

}  // namespace pr
