#include "core/Translate.h"
#include "meta/Settings.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

/// A language button with the marker under it that shows while its language is chosen.
GameObject& AddLanguage(Transform& panel, const char* name, const char* label, float x, Ref<GameObject>& marker) {
  // A language's own name, the same whichever language is chosen.
  GameObject& b = widgets::AddButton(panel, name, Anchor::TopLeft, {x, 100}, {170, 60}, label, colours::Plain,
                                     Color::White(), 26);
  GameObject& mark = widgets::AddPanel(b.transform(), "Chosen", Anchor::StretchBottom, {0, 10}, {-24, 8}, colours::Gold);
  mark.SetActive(false);
  marker = &mark;
  return b;
}

}  // namespace

void AddSettingsPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& panel = widgets::AddPanel(canvas, "SettingUI", Anchor::Center, {0, 10}, {680, 610}, colours::Shade);
  menu.SettingUI = &panel;
  panel.GetComponent<RectTransform>()->growsWithText = true;
  Transform& p = panel.transform();
  auto& settings = panel.AddComponent<Settings>();
  settings.translate = menu.translate;
  Ref<Settings> s = &settings;

  GameObject& title = AddLocalText(p, "Title", Anchor::Top, {0, 20}, {620, 56}, "settingsTitle", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  AddLocalText(p, "LanguageCaption", Anchor::TopLeft, {36, 110}, {250, 40}, "settingsLanguage", 26, colours::Ink,
               TextAnchor::MiddleLeft)
      .GetComponent<Text>()
      ->sizeGroup = "settingsCaptions";
  AddLanguage(p, "LangEn", "English", 290, settings.engActive).GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->LangEn();
  });
  AddLanguage(p, "LangRu", "Русский", 476, settings.ruActive).GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->LangRu();
  });

  AddLocalText(p, "VibrationCaption", Anchor::TopLeft, {36, 200}, {250, 40}, "settingsVibration", 26, colours::Ink,
               TextAnchor::MiddleLeft)
      .GetComponent<Text>()
      ->sizeGroup = "settingsCaptions";
  GameObject& vib = widgets::AddButton(p, "Vibration", Anchor::TopLeft, {290, 190}, {356, 60}, "", colours::Plain,
                                       Color::White(), 30);
  settings.vibration = vib.transform().GetChild(0)->gameObject().GetComponent<Text>();
  vib.GetComponent<Button>()->onClick.AddListener([s] {
    if (s) s->Vibration();
  });
  AddLocalText(p, "VibrationHint", Anchor::Top, {0, 270}, {600, 60}, "settingsVibrationHint", 20, colours::Quiet);
  AddVolumeSliders(p, 344);

  GameObject& back = AddLocalButton(p, "BackSetting", Anchor::Bottom, {-145, -24}, {260, 72}, "menuBack", colours::Go,
                                    Color::White(), 30);
  Button& b = *back.GetComponent<Button>();
  b.backButton = true;
  b.preferredFocus = true;
  OnClick(back, menu, &UIMainMenu::BackSetting);

  GameObject& access = AddAccessPanel(canvas, panel);
  GameObject& open = AddLocalButton(p, "Accessibility", Anchor::Bottom, {145, -24}, {260, 72}, "settingsAccess",
                                    colours::Plain, Color::White(), 28);
  Ref<GameObject> accessPage = &access, settingsPage = &panel;
  open.GetComponent<Button>()->onClick.AddListener([accessPage, settingsPage] {
    if (settingsPage) settingsPage->SetActive(false);
    if (accessPage) accessPage->SetActive(true);
  });
  panel.SetActive(false);
}

void AddLoadingAndWarnings(Transform& canvas, UIMainMenu& menu) {
  GameObject& loading = widgets::AddPanel(canvas, "LoadLvl", Anchor::Stretch, {}, {}, Color{0.02f, 0.03f, 0.07f, 0.9f});
  Transform& l = loading.transform();
  AddLocalText(l, "Loading", Anchor::Center, {0, -50}, {700, 60}, "menuLoading", 40, colours::Gold);
  GameObject& bar = widgets::AddSlider(l, "Progress", Anchor::Center, {0, 20}, {560, 26}, Color(1, 1, 1, 0.18f), colours::Gold);
  menu.slider = bar.GetComponent<Slider>();
  menu.LoadLvl = &loading;
  loading.SetActive(false);

  auto warning = [&](const char* name, const char* key, float y) -> GameObject& {
    GameObject& w = widgets::AddPanel(canvas, name, Anchor::Top, {0, y}, {700, 84}, Color::Bytes(160, 34, 34, 240));
    AddLocalText(w.transform(), "Text", Anchor::Stretch, {}, {}, key, 26, Color::White())
        .GetComponent<RectTransform>()
        ->SetOffsets({16, 6}, {-16, -6});
    w.GetComponent<Image>()->raycastTarget = false;
    w.GetComponent<RectTransform>()->growsWithText = true;
    w.SetActive(false);
    return w;
  };
  menu.warningMoney = &warning("WarningMoney", "warnMoney", 76);
  menu.warningConnection = &warning("WarningConnection", "warnConnection", 170);
}

}  // namespace pr::scenes::menu
