// The settings panel's two volume rows: a caption, a bar to press or drag, and a step down and up
// on either side of it that the keys' focus can reach.
#include "meta/VolumeSlider.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

// Builds a row on two sets of measures: the fixed positions at 290, 372 and 586, and the sizes
// handed to `flow` for the flowing layout. `name` prefixes each object in the row, so the two
// rows' objects keep distinct names.
void AddVolumeRow(Transform& content, const char* name, const char* captionKey, bool music, float top, FlowWhenSmall& flow) {
  Transform& row = AddSettingsRow(content, std::string(name) + "Row").transform();
  AddRowCaption(row, flow, std::string(name) + "Caption", {36, top}, {250, 50}, captionKey);
  GameObject& controls = widgets::AddGroup(row, std::string(name) + "Controls", Anchor::Stretch, {}, {});
  controls.AddComponent<FlowLayout>().spacing = {12, 6};
  // 302 is the sum of what the flow holds: 64 + 12 + 150 + 12 + 64. Change a button's width, the
  // spacing or the bar's flow width and this must follow.
  flow.SizeInFlow(controls, {302, 50});
  Transform& c = controls.transform();
  GameObject& down = widgets::AddButton(c, std::string(name) + "Down", Anchor::TopLeft, {290, top}, {64, 50}, "-",
                                        colours::Plain, Color::White(), 30);
  // The bar is 24 tall beside buttons of 50, so 13 down, half the difference, centres it on them.
  GameObject& bar = widgets::AddSlider(c, std::string(name) + "Volume", Anchor::TopLeft, {372, top + 13}, {200, 24},
                                       Color(1, 1, 1, 0.18f), colours::Gold);
  flow.SizeInFlow(bar, {150, 24});
  GameObject& up = widgets::AddButton(c, std::string(name) + "Up", Anchor::TopLeft, {586, top}, {64, 50}, "+",
                                      colours::Plain, Color::White(), 30);
  auto& volume = bar.AddComponent<VolumeSlider>();
  volume.music = music;
  // The listeners hold a Ref and test it on each press, so a press does nothing once the slider is
  // gone.
  Ref<VolumeSlider> v = &volume;
  down.GetComponent<Button>()->onClick.AddListener([v] {
    if (v) v->Step(-1);
  });
  up.GetComponent<Button>()->onClick.AddListener([v] {
    if (v) v->Step(1);
  });
}

}  // namespace

void AddVolumeSliders(Transform& content, float top, FlowWhenSmall& flow) {
  AddVolumeRow(content, "Sound", "settingsSound", false, top, flow);
  AddVolumeRow(content, "Music", "settingsMusic", true, top + 66, flow);
}

}  // namespace pr::scenes::menu
