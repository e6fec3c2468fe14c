// The pause: its panel over everything, Resume and Main menu by mouse, keys and gamepad.
#include "platform/render/Window.h"
#include "platform/ui/Widgets.h"
#include "run/PauseMenu.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void AddPausePanel(Scene& scene) {
  GameObject& canvas = widgets::AddCanvas(scene, "PauseCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 50;
  // Covers the screen, so the controls under it take no touches.
  GameObject& panel = widgets::AddImage(canvas.transform(), "PausePanel", Anchor::Stretch, {}, {}, Sprite{},
                                        Color{0.02f, 0.03f, 0.07f, 0.72f});
  Transform& p = panel.transform();
  widgets::AddPanel(p, "Box", Anchor::Center, {0, 0}, {620, 400}, Color{0.05f, 0.07f, 0.13f, 0.92f});
  AddLocalText(p, "Title", Anchor::Center, {0, -140}, {580, 70}, "pauseTitle", 54, Color::Bytes(255, 220, 60))
      .GetComponent<Text>()
      ->outline = true;
  GameObject& resume = AddLocalButton(p, "Resume", Anchor::Center, {0, -40}, {360, 80}, "pauseResume",
                                      Color::Bytes(26, 132, 60), Color::White(), 34);
  GameObject& menu = AddLocalButton(p, "MainMenu", Anchor::Center, {0, 60}, {360, 70}, "pauseMenu",
                                    Color::Bytes(90, 96, 110), Color::White(), 30);
  AddLocalText(p, "Note", Anchor::Center, {0, 122}, {580, 34}, "pauseNote", 20, Color::Bytes(200, 208, 222));
  AddPromptText(p, "Keys", Anchor::Center, {0, 166}, {600, 30}, "pauseKeys", 19, Color::Bytes(160, 170, 190));

  auto& pause = canvas.AddComponent<PauseMenu>();
  pause.panel = &panel;
  // Headless there is no window whose focus could go.
  pause.pauseOnFocusLoss = Window::Current() != nullptr;
  Ref<PauseMenu> self = &pause;
  Button& r = *resume.GetComponent<Button>();
  r.preferredFocus = true;
  r.backButton = true;
  r.onClick.AddListener([self] { if (self) self->Resume(); });
  menu.GetComponent<Button>()->onClick.AddListener([self] { if (self) self->ToMainMenu(); });
}

}  // namespace pr::scenes
