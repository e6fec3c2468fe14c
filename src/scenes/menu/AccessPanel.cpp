// The settings' accessibility page: on the left each action of play with its key and gamepad
// button (click one, then press the new key or button), on the right the stick and the assists.
// Side by side as built where the canvas holds the page; elsewhere (a tall window, a large text
// size) one long list that scrolls between the title and the way back, each row's controls going
// under its caption where the width is short.
#include "meta/AccessibilityPage.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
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

/// A group of the page that flows as a column while the page flows (laid over its place as built).
GameObject& AddColumn(Transform& parent, const char* name, Vec2 at, Vec2 size) {
  GameObject& group = widgets::AddGroup(parent, name, Anchor::TopLeft, at, size);
  FlowLayout& flow = group.AddComponent<FlowLayout>();
  flow.column = true;
  flow.spacing = {0, 6};
  return group;
}

/// A row: over its whole group as built, its parts side by side or wrapped while flowing.
Transform& AddRow(Transform& group, const std::string& name, Vec2 spacing = {10, 4}) {
  GameObject& row = widgets::AddGroup(group, name, Anchor::Stretch, {}, {});
  FlowLayout& flow = row.AddComponent<FlowLayout>();
  flow.centred = false;
  flow.spacing = spacing;
  flow.together = true;
  return row.transform();
}

/// The part of a row right of its caption, kept together while flowing.
Transform& AddControls(Transform& row, const std::string& name, Vec2 size, FlowWhenSmall& flow, float gap) {
  GameObject& controls = widgets::AddGroup(row, name, Anchor::Stretch, {}, {});
  FlowLayout& f = controls.AddComponent<FlowLayout>();
  f.centred = false;
  f.spacing = {gap, 4};
  flow.SizeInFlow(controls, size);
  return controls.transform();
}

void AddBindingRows(Transform& group, AccessibilityPage& page, FlowWhenSmall& flow) {
  Ref<AccessibilityPage> self = &page;
  AddLocalText(group, "ControlsHint", Anchor::TopLeft, {20, 80}, {600, 40}, "accessControls", 20, colours::Quiet,
               TextAnchor::MiddleLeft);
  // The headings stand over the key and button columns, wrapping as the rows do.
  Transform& headings = AddRow(group, "Headings");
  GameObject& spacer = widgets::AddGroup(headings, "Spacer", Anchor::TopLeft, {20, 124}, {225, 32});
  flow.SizeInFlow(spacer, {200, 0});
  Transform& heads = AddControls(headings, "Heads", {380, 32}, flow, 10);
  AddLocalText(heads, "KeyboardHeading", Anchor::TopLeft, {250, 124}, {200, 32}, "accessKeyboard", 20, colours::Gold);
  AddLocalText(heads, "GamepadHeading", Anchor::TopLeft, {460, 124}, {170, 32}, "accessGamepad", 20, colours::Gold);
  for (std::size_t i = 0; i < AccessibilityPage::kRows; ++i) {
    const float y = 160 + 50 * static_cast<float>(i);
    const std::string row = std::to_string(i);
    Transform& line = AddRow(group, "Binding" + row);
    GameObject& action = AddLocalText(line, "Action" + row, Anchor::TopLeft, {20, y}, {225, 44}, kActionKeys[i], 22,
                                      colours::Ink, TextAnchor::MiddleLeft);
    action.GetComponent<Text>()->sizeGroup = "accessActions";
    flow.SizeInFlow(action, {200, 44});
    Transform& binds = AddControls(line, "Binds" + row, {380, 44}, flow, 10);
    page.keyLabels[i] = &LabelOf(AddAction(binds, "Key" + row, {250, y}, {200, 44}, "", self,
                                           [i](AccessibilityPage& p) { p.RebindKey(i); }));
    page.padLabels[i] = &LabelOf(AddAction(binds, "Pad" + row, {460, y}, {170, 44}, "", self,
                                           [i](AccessibilityPage& p) { p.RebindPad(i); }));
    page.keyLabels[i]->sizeGroup = page.padLabels[i]->sizeGroup = "accessBindings";
  }
}

void AddAssistRows(Transform& group, AccessibilityPage& page, FlowWhenSmall& flow) {
  Ref<AccessibilityPage> self = &page;
  auto row = [&](const char* name, const char* key, float y) -> Transform& {
    Transform& line = AddRow(group, std::string(name) + "Row");
    AddLocalText(line, std::string(name) + "Caption", Anchor::TopLeft, {0, y}, {250, 48}, key, 22, colours::Ink,
                 TextAnchor::MiddleLeft)
        .GetComponent<Text>()
        ->sizeGroup = "accessAssists";
    return AddControls(line, std::string(name) + "Controls", {214, 48}, flow, 4);
  };
  auto stepper = [&](const char* name, const char* key, float y, Ref<Text>& value, void (AccessibilityPage::*step)(int)) {
    Transform& controls = row(name, key, y);
    AddAction(controls, std::string(name) + "Down", {260, y}, {56, 48}, "-", self, [step](AccessibilityPage& p) { (p.*step)(-1); }, 30);
    GameObject& v = widgets::AddText(controls, std::string(name) + "Value", Anchor::TopLeft, {320, y}, {90, 48}, "", 24, colours::Ink);
    value = v.GetComponent<Text>();
    AddAction(controls, std::string(name) + "Up", {414, y}, {56, 48}, "+", self, [step](AccessibilityPage& p) { (p.*step)(1); }, 30);
  };
  auto cycler = [&](const char* name, const char* key, float y, Ref<Text>& value, void (AccessibilityPage::*next)()) {
    Transform& controls = row(name, key, y);
    value = &LabelOf(AddAction(controls, name, {260, y}, {210, 48}, "", self, [next](AccessibilityPage& p) { (p.*next)(); }, 24));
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
  Transform& p = panel.transform();
  auto& page = panel.AddComponent<AccessibilityPage>();
  GameObject& title = AddLocalText(p, "Title", Anchor::StretchTop, {0, 18}, {-40, 56}, "accessTitle", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;

  // What the page asks for or answers: under the bindings it is mostly about as built, and over
  // the way back while the list scrolls, so it shows whichever row was chosen.
  GameObject& status = widgets::AddText(p, "Status", Anchor::TopLeft, {30, 566}, {610, 44}, "", 20, colours::Gold);
  page.status = status.GetComponent<Text>();
  // Under the bindings as built, where the assists leave it room; centred below the list otherwise.
  GameObject& back = AddLocalButton(p, "BackAccess", Anchor::BottomLeft, {200, -20}, {260, 64}, "menuBack", colours::Go,
                                    Color::White(), 30);

  auto [flow, content] = AddFlowingBody(p, panel, {1180, 720}, {12, 10, 4, 8}, {title.GetComponent<RectTransform>()},
                                        {status.GetComponent<RectTransform>(), back.GetComponent<RectTransform>()}, 16);
  // Closer to the edges, to leave the rows their room.
  flow.PlaceInFlow(title, Anchor::StretchTop, {0, 8}, {-32, 56});
  flow.PlaceInFlow(status, Anchor::StretchBottom, {0, -78}, {-40, 52});
  flow.PlaceInFlow(back, Anchor::Bottom, {0, -8}, {260, 64});

  AddBindingRows(AddColumn(content, "Bindings", {10, 0}, {640, 580}).transform(), page, flow);
  AddAssistRows(AddColumn(content, "Assists", {660, 0}, {480, 700}).transform(), page, flow);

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
