// The lesson's panels. The instruction panel sits along the top, clear of the invader and his
// ghost in the middle of the view; the goals sit top left under the stamina bar's row.
#include "scenes/study/LessonPanel.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NarrowPlacement.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tutorial/LearnLvl.h"
#include "tutorial/StudyUI.h"

namespace pr::scenes {
namespace {

const Color kInk = Color::Bytes(235, 240, 250);
const Color kHint = Color::Bytes(255, 214, 90);
/// Below this many canvas units of width the instructions take their tall window's placement.
constexpr float kNarrow = 940;

/// Pressed by a click or the lesson's own keys: in a lesson the arrows run and A taps, so no
/// keyboard focus may land on it.
GameObject& Unfocused(GameObject& button) {
  button.GetComponent<Button>()->navigable = false;
  return button;
}

void Show(StudyUI& ui, GameObject& element, std::string key) {
  Text* text = element.GetComponent<Text>();
  if (!text) text = element.GetComponentInChildren<Text>(true);
  if (!text) return;
  ui.texts.emplace_back(text);
  ui.textKeys.push_back(std::move(key));
}

Text& Outlined(GameObject& element) {
  Text& t = *element.GetComponent<Text>();
  t.outline = true;
  return t;
}

}  // namespace

void AddLessonPanel(Scene& scene, LearnLvl& rules, StudyUI& ui, int lvl, int goalLines) {
  const std::string lesson = "lesson" + std::to_string(lvl + 1);
  GameObject& canvas = widgets::AddCanvas(scene, "LessonCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 8;
  Transform& root = canvas.transform();
  Ref<StudyUI> on = &ui;

  // The instruction panel.
  // In a tall window the panel is narrower and its rules take more lines.
  GameObject& panel = widgets::AddPanel(root, "Instructions", Anchor::Top, {0, 150}, {920, 250}, Color{0.04f, 0.06f, 0.12f, 0.8f});
  PlaceWhenNarrow(panel, Anchor::Top, {0, 150}, {680, 330}, kNarrow);
  Transform& p = panel.transform();
  GameObject& head = widgets::AddText(p, "Head", Anchor::Top, {0, 12}, {880, 48}, "", 38, kHint);
  PlaceWhenNarrow(head, Anchor::Top, {0, 12}, {640, 48}, kNarrow);
  Show(ui, head, lesson + "Head");
  GameObject& body = widgets::AddText(p, "Main", Anchor::Top, {0, 62}, {860, 62}, "", 24, kInk);
  PlaceWhenNarrow(body, Anchor::Top, {0, 62}, {640, 110}, kNarrow);
  Show(ui, body, lesson + "Main");
  GameObject& start = widgets::AddText(p, "Start", Anchor::Top, {0, 124}, {860, 32}, "", 24, Color::Bytes(140, 230, 140));
  PlaceWhenNarrow(start, Anchor::Top, {0, 176}, {640, 30}, kNarrow);
  Show(ui, start, "lessonStart");
  GameObject& next = Unfocused(widgets::AddButton(p, "Next", Anchor::Bottom, {-160, -38}, {280, 50}, "", Color::Bytes(30, 110, 180),
                                        Color::White(), 26));
  next.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->NextLvl(); });
  Show(ui, next, "lessonNext");
  GameObject& menu = Unfocused(widgets::AddButton(p, "Skip", Anchor::Bottom, {160, -38}, {280, 50}, "", Color::Bytes(90, 96, 110),
                                        Color::White(), 26));
  menu.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->LoadMainMenu(); });
  Show(ui, menu, "lessonSkip");
  for (GameObject* b : {&next, &menu}) b->transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "lessonButtons";
  GameObject& keys = widgets::AddText(p, "Keys", Anchor::Bottom, {0, -6}, {880, 26}, "", 20, Color::Bytes(170, 180, 200));
  PlaceWhenNarrow(keys, Anchor::Bottom, {0, -6}, {640, 26}, kNarrow);
  Show(ui, keys, "lessonPanelKeys");
  ui.UI = &panel;

  // The goals, shown once the lesson starts.
  GameObject& goals = widgets::AddPanel(root, "Goals", Anchor::TopLeft, {20, 96}, {440, 60.0f + 40.0f * static_cast<float>(goalLines) + 34},
                                        Color{0.04f, 0.06f, 0.12f, 0.72f});
  Transform& g = goals.transform();
  Show(ui, widgets::AddText(g, "Title", Anchor::Top, {0, 8}, {420, 40}, "", 28, kHint), "lessonGoals");
  for (int i = 0; i < goalLines; ++i) {
    GameObject& line = widgets::AddText(g, "Goal" + std::to_string(i + 1), Anchor::TopLeft, {16, 52.0f + 40.0f * static_cast<float>(i)},
                                        {410, 38}, "", 24, kInk, TextAnchor::MiddleLeft);
    Show(ui, line, lesson + (i == 0 ? "Goal" : "Goal2"));
    ui.goals.emplace_back(line.GetComponent<Text>());
  }
  GameObject& hint = widgets::AddText(g, "Hint", Anchor::Bottom, {0, -6}, {420, 30}, "", 20, Color::Bytes(170, 210, 255));
  Outlined(hint);
  Show(ui, hint, lesson + "Hint");
  goals.SetActive(false);
  ui.UIGoals = &goals;

  // Skipping this lesson during it.
  GameObject& skip = Unfocused(widgets::AddButton(root, "SkipLesson", Anchor::TopRight, {-20, 96}, {240, 56}, "", Color::Bytes(90, 96, 110),
                                        Color::White(), 24));
  skip.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->NextLvl(); });
  Show(ui, skip, "lessonSkipLesson");
  skip.SetActive(false);
  ui.skip = &skip;

  // The loading screen between lessons.
  GameObject& load = widgets::AddPanel(root, "LoadScreen", Anchor::Stretch, {}, {}, Color{0.03f, 0.04f, 0.08f, 0.92f});
  Show(ui, widgets::AddText(load.transform(), "Text", Anchor::Center, {0, -40}, {660, 60}, "", 40, kInk), "lessonLoading");
  GameObject& bar = widgets::AddSlider(load.transform(), "Progress", Anchor::Center, {0, 40}, {600, 28},
                                       Color{1, 1, 1, 0.15f}, Color::Bytes(40, 200, 90));
  load.SetActive(false);
  rules.loadScreen = &load;
  rules.slider = bar.GetComponent<Slider>();
}

}  // namespace pr::scenes
