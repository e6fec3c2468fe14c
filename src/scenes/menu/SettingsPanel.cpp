/*
 * Builds the settings panel, the loading panel and the two warnings, and leaves them all hidden.
 * The settings panel carries a Settings component; the builders fill its references to the
 * language markers and the vibration label, and the clicks call back into it. The title and footer
 * stay outside the scrolling body, while the rows go into its content and register their flowing
 * sizes with the same FlowWhenSmall. The loading and warning objects are stored on the menu for
 * later use.
 */
#include "core/Translate.h"
#include "meta/Settings.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
#include "platform/ui/NarrowPlacement.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

/// A language button with the marker under it that shows while its language is chosen.
GameObject& AddLanguage(Transform& row, const char* name, const char* label, float x, Ref<GameObject>& marker) {
  // A language's own name, the same whichever language is chosen.
  GameObject& b = widgets::AddButton(row, name, Anchor::TopLeft, {x, 100}, {170, 60}, label, colours::Plain,
                                     Color::White(), 26);
  GameObject& mark = widgets::AddPanel(b.transform(), "Chosen", Anchor::StretchBottom, {0, 10}, {-24, 8}, colours::Gold);
  mark.SetActive(false);
  // Writes straight into the caller's field, here engActive or ruActive of Settings, so the marker
  // can be switched from there.
  marker = &mark;
  return b;
}

}  // namespace

/// A row of the settings: a caption and its controls, laid over the whole panel as built, and
/// side by side (or the controls under the caption) while the panel flows.
GameObject& AddSettingsRow(Transform& content, const std::string& name) {
  // Since the row covers the whole panel, its children's positions are measured from the panel's
  // corner, not from the row above: the language caption's y of 110 is 110 below the panel's top.
  GameObject& row = widgets::AddGroup(content, name, Anchor::Stretch, {}, {});
  FlowLayout& flow = row.AddComponent<FlowLayout>();
  flow.centred = false;
  flow.spacing = {12, 6};
  flow.together = true;
  return row;
}

/// The caption of a settings row, narrower while flowing.
GameObject& AddRowCaption(Transform& row, FlowWhenSmall& flow, std::string name, Vec2 at, Vec2 size, std::string_view key) {
  GameObject& caption =
      AddLocalText(row, std::move(name), Anchor::TopLeft, at, size, key, 26, colours::Ink, TextAnchor::MiddleLeft);
  caption.GetComponent<Text>()->sizeGroup = "settingsCaptions";
  // Only the width changes: a caption of 250 by 40 becomes 210 by 40. With the row's gap of 12 and
  // controls 356 wide, one line takes 210 + 12 + 356 = 578 units.
  flow.SizeInFlow(caption, {210, size.y});
  return caption;
}

void AddSettingsPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& panel = widgets::AddPanel(canvas, "SettingUI", Anchor::Center, {0, 10}, {680, 610}, colours::Shade);
  menu.SettingUI = &panel;
  panel.GetComponent<RectTransform>()->growsWithText = true;
  Transform& p = panel.transform();
  auto& settings = panel.AddComponent<Settings>();
  // Copied once, so menu.translate has to be set before this panel is built.
  settings.translate = menu.translate;
  // The language and vibration clicks capture this Ref and test it, so a click does nothing once
  // the component is gone.
  Ref<Settings> s = &settings;

  GameObject& title = AddLocalText(p, "Title", Anchor::StretchTop, {0, 20}, {-60, 56}, "settingsTitle", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;

  // Side by side, or one above the other where the panel is narrow.
  GameObject& footer = widgets::AddGroup(p, "Footer", Anchor::StretchBottom, {0, -24}, {-40, 72});
  footer.AddComponent<FlowLayout>().spacing = {30, 10};
  GameObject& back = AddLocalButton(footer.transform(), "BackSetting", Anchor::TopLeft, {}, {260, 72}, "menuBack",
                                    colours::Go, Color::White(), 30);
  Button& b = *back.GetComponent<Button>();
  b.backButton = true;
  b.preferredFocus = true;
  OnClick(back, menu, &UIMainMenu::BackSetting);

  // Made before its button because the click below captures a Ref to the page.
  GameObject& access = AddAccessPanel(canvas, panel);
  GameObject& open = AddLocalButton(footer.transform(), "Accessibility", Anchor::TopLeft, {}, {260, 72}, "settingsAccess",
                                    colours::Plain, Color::White(), 28);
  Ref<GameObject> accessPage = &access, settingsPage = &panel;
  // Swaps the two pages: settings is hidden before the accessibility page is shown, so they are
  // not both up.
  open.GetComponent<Button>()->onClick.AddListener([accessPage, settingsPage] {
    if (settingsPage) settingsPage->SetActive(false);
    if (accessPage) accessPage->SetActive(true);
  });

  // As built in a canvas that holds the panel; else a scrolling list between title and buttons.
  auto [flow, content] = AddFlowingBody(p, panel, {700, 640}, {16, 10, 6, 10}, {title.GetComponent<RectTransform>()},
                                        {footer.GetComponent<RectTransform>()}, 14);
  // Closer to the edges, to leave the rows their room.
  flow.PlaceInFlow(title, Anchor::StretchTop, {0, 8}, {-32, 56});
  flow.PlaceInFlow(footer, Anchor::StretchBottom, {0, -8}, {-24, 72});

  // Rows flow in the order they are added, but as built their own y values place them. A new row
  // needs both the right place in this sequence and a free y.
  Transform& language = AddSettingsRow(content, "LanguageRow").transform();
  AddRowCaption(language, flow, "LanguageCaption", {36, 110}, {250, 40}, "settingsLanguage");
  GameObject& choices = widgets::AddGroup(language, "Languages", Anchor::Stretch, {}, {});
  FlowLayout& pair = choices.AddComponent<FlowLayout>();
  pair.spacing = {16, 8};
  pair.centred = false;
  // Exactly two language buttons and their gap: 170 + 16 + 170 = 356. As built they span the same
  // width, from 290 to 476 + 170 = 646.
  flow.SizeInFlow(choices, {356, 60});
  AddLanguage(choices.transform(), "LangEn", "English", 290, settings.engActive).GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->LangEn();
  });
  AddLanguage(choices.transform(), "LangRu", "Русский", 476, settings.ruActive).GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->LangRu();
  });

  Transform& vibration = AddSettingsRow(content, "VibrationRow").transform();
  AddRowCaption(vibration, flow, "VibrationCaption", {36, 200}, {250, 40}, "settingsVibration");
  GameObject& vib = widgets::AddButton(vibration, "Vibration", Anchor::TopLeft, {290, 190}, {356, 60}, "", colours::Plain,
                                       Color::White(), 30);
  // The button is made with an empty label, and Settings gets that text to fill. This relies on
  // the label being the button's first child.
  settings.vibration = vib.transform().GetChild(0)->gameObject().GetComponent<Text>();
  vib.GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->Vibration();
  });
  AddLocalText(content, "VibrationHint", Anchor::Top, {0, 270}, {600, 60}, "settingsVibrationHint", 20, colours::Quiet);
  // The hint above ends at 270 + 60 = 330, so the sliders start 14 lower. Being 132 high they end
  // at 476, clear of the footer, whose top is at 610 - 24 - 72 = 514.
  AddVolumeSliders(content, 344, flow);

  panel.SetActive(false);
}

void AddLoadingAndWarnings(Transform& canvas, UIMainMenu& menu) {
  GameObject& loading = widgets::AddPanel(canvas, "LoadLvl", Anchor::Stretch, {}, {}, Color{0.02f, 0.03f, 0.07f, 0.9f});
  Transform& l = loading.transform();
  AddLocalText(l, "Loading", Anchor::StretchMiddle, {0, -50}, {-40, 60}, "menuLoading", 40, colours::Gold);
  GameObject& bar = widgets::AddSlider(l, "Progress", Anchor::Center, {0, 20}, {560, 26}, Color(1, 1, 1, 0.18f), colours::Gold);
  // Keeps the anchor and offset, and shrinks only the width, from 560 to 320.
  PlaceWhenNarrow(bar, Anchor::Center, {0, 20}, {320, 26}, 600);
  menu.slider = bar.GetComponent<Slider>();
  menu.LoadLvl = &loading;
  loading.SetActive(false);

  // One under the other when both show, each as tall as its words need.
  GameObject& warnings = widgets::AddGroup(canvas, "Warnings", Anchor::Top, {0, 76}, {700, 0});
  // The height of 0 is a starting value; the column layout stacks the warnings inside the group.
  PlaceWhenNarrow(warnings, Anchor::Top, {0, 76}, {344, 0}, 720);
  FlowLayout& column = warnings.AddComponent<FlowLayout>();
  column.column = true;
  auto warning = [&](const char* name, const char* key) -> GameObject& {
    GameObject& w = widgets::AddPanel(warnings.transform(), name, Anchor::StretchTop, {}, {0, 84},
                                      Color::Bytes(160, 34, 34, 240));
    FlowLayout& inside = w.AddComponent<FlowLayout>();
    // The text's 72 plus 6 above and 6 below gives the 84 that the panel starts with.
    inside.padding = {16, 6, 16, 6};
    AddLocalText(w.transform(), "Text", Anchor::StretchTop, {}, {0, 72}, key, 26, Color::White());
    // The warning's background takes no pointer input, so it does not block controls that lie
    // beneath it.
    w.GetComponent<Image>()->raycastTarget = false;
    w.SetActive(false);
    return w;
  };
  // The lambda returns a reference to an object held by the scene, so its address stays valid
  // after this function returns.
  menu.warningMoney = &warning("WarningMoney", "warnMoney");
  menu.warningConnection = &warning("WarningConnection", "warnConnection");
}

}  // namespace pr::scenes::menu
