// The lesson's panels. The instruction panel sits along the top, clear of the invader and his
// ghost in the middle of the view; the goals sit top left under the stamina bar's row.
#include "scenes/study/LessonPanel.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/study/LessonLayout.h"
#include "tutorial/LearnLvl.h"
#include "tutorial/StudyUI.h"

namespace pr::scenes {
namespace {

const Color kInk = Color::Bytes(235, 240, 250);
const Color kHint = Color::Bytes(255, 214, 90);
RectTransform* RectOf(GameObject& o) { return o.GetComponent<RectTransform>(); }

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
  Canvas& surface = *canvas.GetComponent<Canvas>();
  surface.sortOrder = 8;
  // The panels grow whole with the text size, LessonLayout arranging them for the room left;
  // they need 720 × 405 canvas units, so at 200 % a 1280 × 720 window shows them 1.78×.
  surface.growsWithText = true;
  surface.leastSize = {720, 405};
  auto& layout = canvas.AddComponent<LessonLayout>();
  layout.canvas = &surface;
  Transform& root = canvas.transform();
  Ref<StudyUI> on = &ui;

  // The instruction panel.
  // In a tall window the panel is narrower and its rules take more lines.
  GameObject& panel = widgets::AddPanel(root, "Instructions", Anchor::Top, {0, 150}, {920, 250}, Color{0.04f, 0.06f, 0.12f, 0.8f});
  layout.panel = RectOf(panel);
  // At large text sizes it may cover the on-screen stick, which must still start the lesson.
  panel.GetComponent<Graphic>()->raycastTarget = false;
  Transform& p = panel.transform();
  GameObject& head = widgets::AddText(p, "Head", Anchor::Top, {0, 12}, {880, 48}, "", 38, kHint);
  layout.head = RectOf(head);
  Show(ui, head, lesson + "Head");
  GameObject& body = widgets::AddText(p, "Main", Anchor::Top, {0, 62}, {860, 62}, "", 24, kInk);
  layout.body = RectOf(body);
  Show(ui, body, lesson + "Main");
  GameObject& start = widgets::AddText(p, "Start", Anchor::Top, {0, 124}, {860, 32}, "", 24, Color::Bytes(140, 230, 140));
  layout.start = RectOf(start);
  Show(ui, start, "lessonStart");
  GameObject& next = Unfocused(widgets::AddButton(p, "Next", Anchor::Bottom, {-160, -38}, {280, 50}, "", Color::Bytes(30, 110, 180),
                                        Color::White(), 26));
  next.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->NextLvl(); });
  Show(ui, next, "lessonNext");
  layout.next = RectOf(next);
  GameObject& menu = Unfocused(widgets::AddButton(p, "Skip", Anchor::Bottom, {160, -38}, {280, 50}, "", Color::Bytes(90, 96, 110),
                                        Color::White(), 26));
  menu.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->LoadMainMenu(); });
  Show(ui, menu, "lessonSkip");
  layout.skipAll = RectOf(menu);
  for (GameObject* b : {&next, &menu}) b->transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "lessonButtons";
  GameObject& keys = widgets::AddText(p, "Keys", Anchor::Bottom, {0, -6}, {880, 26}, "", 20, Color::Bytes(170, 180, 200));
  layout.keys = RectOf(keys);
  Show(ui, keys, "lessonPanelKeys");
  ui.UI = &panel;

  // The goals, shown once the lesson starts.
  GameObject& goals = widgets::AddPanel(root, "Goals", Anchor::TopLeft, {20, 96}, {440, 60.0f + 40.0f * static_cast<float>(goalLines) + 34},
                                        Color{0.04f, 0.06f, 0.12f, 0.72f});
  Transform& g = goals.transform();
  layout.goals = RectOf(goals);
  GameObject& goalsTitle = widgets::AddText(g, "Title", Anchor::Top, {0, 8}, {420, 40}, "", 28, kHint);
  Show(ui, goalsTitle, "lessonGoals");
  layout.goalsTitle = RectOf(goalsTitle);
  for (int i = 0; i < goalLines; ++i) {
    GameObject& line = widgets::AddText(g, "Goal" + std::to_string(i + 1), Anchor::TopLeft, {16, 52.0f + 40.0f * static_cast<float>(i)},
                                        {410, 38}, "", 24, kInk, TextAnchor::MiddleLeft);
    Show(ui, line, lesson + (i == 0 ? "Goal" : "Goal2"));
    ui.goals.emplace_back(line.GetComponent<Text>());
    layout.goalLines.emplace_back(RectOf(line));
  }
  GameObject& hint = widgets::AddText(g, "Hint", Anchor::Bottom, {0, -6}, {420, 30}, "", 20, Color::Bytes(170, 210, 255));
  Outlined(hint);
  Show(ui, hint, lesson + "Hint");
  layout.goalsHint = RectOf(hint);
  goals.SetActive(false);
  ui.UIGoals = &goals;

  // Skipping this lesson during it.
  GameObject& skip = Unfocused(widgets::AddButton(root, "SkipLesson", Anchor::TopRight, {-20, 96}, {240, 56}, "", Color::Bytes(90, 96, 110),
                                        Color::White(), 24));
  skip.GetComponent<Button>()->onClick.AddListener([on] { if (on) on->NextLvl(); });
  Show(ui, skip, "lessonSkipLesson");
  layout.skipLesson = RectOf(skip);
  skip.SetActive(false);
  ui.skip = &skip;

  // The loading screen between lessons.
  GameObject& load = widgets::AddPanel(root, "LoadScreen", Anchor::Stretch, {}, {}, Color{0.03f, 0.04f, 0.08f, 0.92f});
  GameObject& loading = widgets::AddText(load.transform(), "Text", Anchor::Center, {0, -40}, {660, 60}, "", 40, kInk);
  Show(ui, loading, "lessonLoading");
  layout.loadingText = RectOf(loading);
  GameObject& bar = widgets::AddSlider(load.transform(), "Progress", Anchor::Center, {0, 40}, {600, 28},
                                       Color{1, 1, 1, 0.15f}, Color::Bytes(40, 200, 90));
  layout.loadingBar = RectOf(bar);
  load.SetActive(false);
  rules.loadScreen = &load;
  rules.slider = bar.GetComponent<Slider>();
  layout.Arrange(surface.referenceResolution);
}

}  // namespace pr::scenes
