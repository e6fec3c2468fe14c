// The settings' accessibility page: on the left each action of play with its key and gamepad
// button (click one, then press the new key or button), on the right the stick and the assists.
// Side by side in a wide window, one above the other in a tall one.
#include "meta/AccessibilityPage.h"
#include "platform/ui/NarrowPlacement.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

constexpr const char* kActionKeys[AccessibilityPage::kRows] = {"actMoveLeft", "actMoveRight", "actMoveUp", "actMoveDown",
                                                               "actTap",      "actHold",      "actBack",   "actPause"};

Text& LabelOf(GameObject& button) { return *button.transform().GetChild(0)->gameObject().GetComponent<Text>(); }

template <class F>
GameObject& AddAction(Transform& parent, std::string name, Vec2 at, Vec2 size, std::string label, Ref<AccessibilityPage> page,
                      F call, float fontSize = 22) {
  GameObject& b = widgets::AddButton(parent, std::move(name), Anchor::TopLeft, at, size, std::move(label), colours::Plain,
                                     Color::White(), fontSize);
  b.GetComponent<Button>()->onClick.AddListener([page, call] {
    if (AccessibilityPage* p = page.get()) call(*p);
  });
  return b;
}

void AddBindingRows(Transform& group, AccessibilityPage& page) {
  Ref<AccessibilityPage> self = &page;
  AddLocalText(group, "ControlsHint", Anchor::TopLeft, {20, 80}, {600, 40}, "accessControls", 20, colours::Quiet,
               TextAnchor::MiddleLeft);
  AddLocalText(group, "KeyboardHeading", Anchor::TopLeft, {250, 124}, {200, 32}, "accessKeyboard", 20, colours::Gold);
  AddLocalText(group, "GamepadHeading", Anchor::TopLeft, {460, 124}, {170, 32}, "accessGamepad", 20, colours::Gold);
  for (std::size_t i = 0; i < AccessibilityPage::kRows; ++i) {
    const float y = 160 + 50 * static_cast<float>(i);
    const std::string row = std::to_string(i);
    AddLocalText(group, "Action" + row, Anchor::TopLeft, {20, y}, {225, 44}, kActionKeys[i], 22, colours::Ink,
                 TextAnchor::MiddleLeft)
        .GetComponent<Text>()
        ->sizeGroup = "accessActions";
    page.keyLabels[i] = &LabelOf(AddAction(group, "Key" + row, {250, y}, {200, 44}, "", self,
                                           [i](AccessibilityPage& p) { p.RebindKey(i); }));
    page.padLabels[i] = &LabelOf(AddAction(group, "Pad" + row, {460, y}, {170, 44}, "", self,
                                           [i](AccessibilityPage& p) { p.RebindPad(i); }));
    page.keyLabels[i]->sizeGroup = page.padLabels[i]->sizeGroup = "accessBindings";
  }
}

void AddAssistRows(Transform& group, AccessibilityPage& page) {
  Ref<AccessibilityPage> self = &page;
  auto caption = [&](const char* name, const char* key, float y) {
    AddLocalText(group, name, Anchor::TopLeft, {0, y}, {250, 48}, key, 22, colours::Ink, TextAnchor::MiddleLeft)
        .GetComponent<Text>()
        ->sizeGroup = "accessAssists";
  };
  auto stepper = [&](const char* name, const char* key, float y, Ref<Text>& value, void (AccessibilityPage::*step)(int)) {
    caption((std::string(name) + "Caption").c_str(), key, y);
    AddAction(group, std::string(name) + "Down", {260, y}, {56, 48}, "-", self, [step](AccessibilityPage& p) { (p.*step)(-1); }, 30);
    GameObject& v = widgets::AddText(group, std::string(name) + "Value", Anchor::TopLeft, {320, y}, {90, 48}, "", 24, colours::Ink);
    value = v.GetComponent<Text>();
    AddAction(group, std::string(name) + "Up", {414, y}, {56, 48}, "+", self, [step](AccessibilityPage& p) { (p.*step)(1); }, 30);
  };
  auto cycler = [&](const char* name, const char* key, float y, Ref<Text>& value, void (AccessibilityPage::*next)()) {
    caption((std::string(name) + "Caption").c_str(), key, y);
    value = &LabelOf(AddAction(group, name, {260, y}, {210, 48}, "", self, [next](AccessibilityPage& p) { (p.*next)(); }, 24));
  };
  constexpr float kStep = 54;
  float y = 124;
  stepper("DeadZone", "accessDeadZone", y, page.deadZone, &AccessibilityPage::StepDeadZone);
  stepper("Sensitivity", "accessSensitivity", y += kStep, page.sensitivity, &AccessibilityPage::StepSensitivity);
  cycler("GameSpeed", "accessSpeed", y += kStep, page.gameSpeed, &AccessibilityPage::NextGameSpeed);
  cycler("HoldToBreakFree", "accessHold", y += kStep, page.holdToBreakFree, &AccessibilityPage::ToggleHoldToBreakFree);
  cycler("TapRate", "accessRate", y += kStep, page.tapRate, &AccessibilityPage::NextTapRate);
  cycler("Captions", "accessCaptions", y += kStep, page.captions, &AccessibilityPage::ToggleCaptions);
  cycler("TextSize", "accessTextSize", y += kStep, page.textSize, &AccessibilityPage::NextTextSize);
  cycler("CalmEffects", "accessCalm", y += kStep, page.calmEffects, &AccessibilityPage::ToggleCalmEffects);
  cycler("ColourSafe", "accessPalette", y += kStep, page.colourSafe, &AccessibilityPage::ToggleColourSafePalette);
  GameObject& restore = AddLocalButton(group, "RestoreDefaults", Anchor::TopLeft, {0, y + kStep + 4}, {470, 48},
                                       "accessRestore", colours::Plain, Color::White(), 24);
  restore.GetComponent<Button>()->onClick.AddListener([self] {
    if (self) self->RestoreDefaults();
  });
}

}  // namespace

GameObject& AddAccessPanel(Transform& canvas, GameObject& settingsPanel) {
  GameObject& panel = widgets::AddPanel(canvas, "AccessUI", Anchor::Center, {0, 10}, {1160, 700}, colours::Shade);
  PlaceWhenNarrow(panel, Anchor::Center, {0, 0}, {680, 1240});
  Transform& p = panel.transform();
  auto& page = panel.AddComponent<AccessibilityPage>();
  GameObject& title = AddLocalText(p, "Title", Anchor::Top, {0, 18}, {620, 56}, "accessTitle", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;

  GameObject& bindings = widgets::AddGroup(p, "Bindings", Anchor::TopLeft, {10, 0}, {640, 580});
  PlaceWhenNarrow(bindings, Anchor::TopLeft, {20, 0}, {640, 580});
  AddBindingRows(bindings.transform(), page);
  // What the page asks for or answers, under the bindings it is mostly about.
  GameObject& status = widgets::AddText(bindings.transform(), "Status", Anchor::TopLeft, {20, 566}, {610, 44}, "", 20,
                                        colours::Gold);
  page.status = status.GetComponent<Text>();
  GameObject& assists = widgets::AddGroup(p, "Assists", Anchor::TopLeft, {660, 0}, {480, 700});
  PlaceWhenNarrow(assists, Anchor::TopLeft, {105, 480}, {480, 700});
  AddAssistRows(assists.transform(), page);

  // Under the bindings in a wide window, where the assists' status line leaves it room.
  GameObject& back = AddLocalButton(p, "BackAccess", Anchor::BottomLeft, {200, -20}, {260, 64}, "menuBack", colours::Go,
                                    Color::White(), 30);
  PlaceWhenNarrow(back, Anchor::Bottom, {0, -20}, {260, 64});
  Button& b = *back.GetComponent<Button>();
  b.backButton = true;
  b.preferredFocus = true;
  Ref<GameObject> self = &panel, settings = &settingsPanel;
  b.onClick.AddListener([self, settings] {
    if (self) self->SetActive(false);
    if (settings) settings->SetActive(true);
  });
  panel.SetActive(false);
  return panel;
}

}  // namespace pr::scenes::menu
