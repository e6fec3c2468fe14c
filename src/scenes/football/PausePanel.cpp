// The pause: its panel over everything, Resume and Main menu by mouse, keys and gamepad.
#include "platform/render/Window.h"
#include "platform/ui/NarrowPlacement.h"
#include "platform/ui/Widgets.h"
#include "run/PauseMenu.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void AddPausePanel(Scene& scene) {
  GameObject& canvas = widgets::AddCanvas(scene, "PauseCanvas");
  Canvas& c = *canvas.GetComponent<Canvas>();
  c.sortOrder = 50;
  // The box grows whole with the text size; it needs 720 × 405 canvas units (a narrow window
  // stacks it taller), so at 200 % a 1280 × 720 window shows it 1.78×.
  c.growsWithText = true;
  c.leastSize = {720, 405};
  // Covers the screen, so the controls under it take no touches.
  GameObject& panel = widgets::AddImage(canvas.transform(), "PausePanel", Anchor::Stretch, {}, {}, Sprite{},
                                        Color{0.02f, 0.03f, 0.07f, 0.72f});
  Transform& p = panel.transform();
  // Each part has its wide placement and its narrow one (a tall window at large text sizes).
  constexpr float kNarrow = 700;
  constexpr float kNarrowWidth = 340;
  auto narrow = [&](GameObject& o, float y, float height) -> GameObject& {
    PlaceWhenNarrow(o, Anchor::Center, {0, y}, {kNarrowWidth, height}, kNarrow);
    return o;
  };
  GameObject& box = widgets::AddPanel(p, "Box", Anchor::Center, {0, 0}, {680, 389}, Color{0.05f, 0.07f, 0.13f, 0.92f});
  PlaceWhenNarrow(box, Anchor::Center, {0, -20}, {380, 440}, kNarrow);
  narrow(AddLocalText(p, "Title", Anchor::Center, {0, -153}, {640, 66}, "pauseTitle", 54, Color::Bytes(255, 220, 60)), -199, 66)
      .GetComponent<Text>()
      ->outline = true;
  GameObject& resume = narrow(AddLocalButton(p, "Resume", Anchor::Center, {0, -76}, {360, 72}, "pauseResume",
                                             Color::Bytes(26, 132, 60), Color::White(), 34),
                              -120, 72);
  GameObject& menu = narrow(AddLocalButton(p, "MainMenu", Anchor::Center, {0, 0}, {360, 64}, "pauseMenu",
                                           Color::Bytes(90, 96, 110), Color::White(), 30),
                            -44, 64);
  narrow(AddLocalText(p, "Note", Anchor::Center, {0, 67}, {640, 54}, "pauseNote", 20, Color::Bytes(200, 208, 222)), 48, 100);
  narrow(AddPromptText(p, "Keys", Anchor::Center, {0, 126}, {640, 52}, "pauseKeys", 19, Color::Bytes(160, 170, 190)), 148, 80);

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
