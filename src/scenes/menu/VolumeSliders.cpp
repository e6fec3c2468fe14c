// The settings panel's two volume rows: a caption, a bar to press or drag, and a step down and up
// on either side of it that the keys' focus can reach.
#include "meta/VolumeSlider.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

void AddVolumeRow(Transform& panel, const char* name, const char* captionKey, bool music, float top) {
  AddLocalText(panel, std::string(name) + "Caption", Anchor::TopLeft, {36, top}, {250, 50}, captionKey, 26,
               colours::Ink, TextAnchor::MiddleLeft)
      .GetComponent<Text>()
      ->sizeGroup = "settingsCaptions";
  GameObject& bar = widgets::AddSlider(panel, std::string(name) + "Volume", Anchor::TopLeft, {372, top + 13}, {200, 24},
                                       Color(1, 1, 1, 0.18f), colours::Gold);
  auto& volume = bar.AddComponent<VolumeSlider>();
  volume.music = music;
  Ref<VolumeSlider> v = &volume;
  auto step = [&](const char* suffix, const char* label, float x, int tenths) {
    GameObject& b = widgets::AddButton(panel, std::string(name) + suffix, Anchor::TopLeft, {x, top}, {64, 50}, label,
                                       colours::Plain, Color::White(), 30);
    b.GetComponent<Button>()->onClick.AddListener([v, tenths] {
      if (v) v->Step(tenths);
    });
  };
  step("Down", "-", 290, -1);
  step("Up", "+", 586, 1);
}

}  // namespace

void AddVolumeSliders(Transform& panel, float top) {
  AddVolumeRow(panel, "Sound", "settingsSound", false, top);
  AddVolumeRow(panel, "Music", "settingsMusic", true, top + 66);
}

}  // namespace pr::scenes::menu
