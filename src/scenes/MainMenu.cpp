// The main menu: the stadium behind it; the main panel with the daily run's card; the booster,
// settings and loading panels; the warnings; and Escape's question before the game closes.
#include "core/Translate.h"
#include "meta/QuitQuestion.h"
#include "meta/UIMainMenu.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/NarrowPlacement.h"
#include "scenes/SceneTexts.h"
#include "scenes/Scenes.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes {
namespace {

/// Escape's question: quit or stay, by mouse, keys and gamepad. Its lines take the height their
/// words need, and the two answers go one above the other where the window is narrow.
void AddQuitQuestion(Transform& canvas, GameObject& menuPanel) {
  GameObject& ask = widgets::AddPanel(canvas, "QuitQuestion", Anchor::Center, {0, -10}, {560, 260},
                                      Color{0.03f, 0.05f, 0.1f, 0.92f});
  ask.GetComponent<RectTransform>()->growsWithText = true;
  PlaceWhenNarrow(ask, Anchor::Center, {0, -10}, {344, 260}, 580);
  FlowLayout& lines = ask.AddComponent<FlowLayout>();
  lines.column = true;
  lines.padding = {20, 24, 20, 14};
  lines.spacing = {0, 12};
  Transform& a = ask.transform();
  AddLocalText(a, "Question", Anchor::StretchTop, {}, {0, 56}, "quitQuestion", 40, Color::White());
  GameObject& answers = widgets::AddGroup(a, "Answers", Anchor::StretchTop, {}, {0, 70});
  answers.AddComponent<FlowLayout>().spacing = {40, 10};
  GameObject& stay = AddLocalButton(answers.transform(), "Stay", Anchor::TopLeft, {}, {220, 70}, "quitNo", menu::colours::Go,
                                    Color::White(), 30);
  GameObject& quit = AddLocalButton(answers.transform(), "QuitYes", Anchor::TopLeft, {}, {220, 70}, "quitYes",
                                    Color::Bytes(170, 50, 50), Color::White(), 30);
  stay.GetComponent<Button>()->backButton = true;
  quit.GetComponent<Button>()->preferredFocus = true;
  AddPromptText(a, "Keys", Anchor::StretchTop, {}, {0, 30}, "quitKeys", 20, Color::Bytes(160, 170, 190));
  auto& question = canvas.gameObject().AddComponent<QuitQuestion>();
  question.panel = &ask;
  question.behind = &menuPanel;
  Ref<QuitQuestion> q = &question;
  stay.GetComponent<Button>()->onClick.AddListener([q] { if (q) q->Stay(); });
  quit.GetComponent<Button>()->onClick.AddListener([q] { if (q) q->Quit(); });
}

}  // namespace

void BuildMainMenu(Scene& scene) {
  auto& menu = scene.CreateObject("MainMenu").AddComponent<UIMainMenu>();
  menu.moneyForRun = UIMainMenu::kEntryFee;
  menu.translate = &SceneTranslate(scene);
  Camera& camera = menu::AddMenuBackdrop(scene, menu);

  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  // Every box, gap and letter of the menu's own panels grows with the text size; they arrange
  // themselves for the smaller room (a 1280×720 window at 200 % has 640×360 units, as does a
  // 640×360 one). They hold down to 360×360 units: a window shorter or narrower than that at
  // this size (a wide strip at 200 %) grows the canvas only that far, and the texts take the
  // rest of the size in their boxes' spare room.
  Canvas& menuCanvas = *canvas.GetComponent<Canvas>();
  menuCanvas.growsWithText = true;
  menuCanvas.leastSize = {360, 360};
  Transform& c = canvas.transform();
  menu::AddStillBackdrop(c, camera);
  GameObject& main = menu::AddMainPanel(c, menu);
  menu::AddBoosterPanel(c, menu);
  menu::AddSettingsPanel(c, menu);
  menu::AddLeaderboard(c, main, menu);
  menu::AddLoadingAndWarnings(c, menu);
  AddQuitQuestion(c, main);
}

}  // namespace pr::scenes
