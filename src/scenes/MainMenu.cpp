// The main menu until the real one exists: the stadium behind a title, a button into the match and
// one to quit; Escape asks before the game closes.
#include "scenes/Scenes.h"

#include "core/ButtonShortcut.h"
#include "meta/QuitQuestion.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneTexts.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

/// Escape's question: quit or stay, by mouse, keys and gamepad.
void AddQuitQuestion(Transform& canvas, GameObject& menuPanel) {
  GameObject& ask = widgets::AddPanel(canvas, "QuitQuestion", Anchor::Center, {0, -10}, {560, 260},
                                      Color{0.03f, 0.05f, 0.1f, 0.86f});
  Transform& a = ask.transform();
  AddLocalText(a, "Question", Anchor::Top, {0, 28}, {520, 56}, "quitQuestion", 40, Color::White());
  GameObject& stay = AddLocalButton(a, "Stay", Anchor::Bottom, {-130, -62}, {220, 70}, "quitNo", Color::Bytes(30, 160, 70),
                                    Color::White(), 30);
  GameObject& quit = AddLocalButton(a, "QuitYes", Anchor::Bottom, {130, -62}, {220, 70}, "quitYes",
                                    Color::Bytes(170, 50, 50), Color::White(), 30);
  AddLocalText(a, "Keys", Anchor::Bottom, {0, -14}, {520, 30}, "quitKeys", 20, Color::Bytes(160, 170, 190));
  auto& question = canvas.gameObject().AddComponent<QuitQuestion>();
  question.panel = &ask;
  question.behind = &menuPanel;
  Ref<QuitQuestion> q = &question;
  stay.GetComponent<Button>()->onClick.AddListener([q] { if (q) q->Stay(); });
  quit.GetComponent<Button>()->onClick.AddListener([q] { if (q) q->Quit(); });
}

}  // namespace

void BuildMainMenu(Scene& scene) {
  // Past the top of the stands the view runs below the horizon: haze there, not ground.
  auto& env = scene.CreateObject("Environment").AddComponent<Environment>();
  env.skyGround = env.skyHorizon;
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  sun.AddComponent<Light>().shadowDistance = 90;
  AddPitch(scene);
  AddGoals(scene);
  AddCornerFlags(scene);
  AddBoards(scene);
  AddStands(scene);
  AddFloodlights(scene);
  AddScoreboard(scene);

  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 50;
  lens.farClipPlane = 600;
  // High over the near corner of the bowl, the whole stadium in view.
  cam.transform().localPosition = {-62, 46, -66};
  cam.transform().LookAt({-2, 0, 6});

  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  GameObject& menu = widgets::AddGroup(canvas.transform(), "MainPanel", Anchor::Stretch, {}, {});
  Transform& c = menu.transform();
  widgets::AddPanel(c, "Shade", Anchor::Center, {0, -10}, {560, 420}, Color{0.03f, 0.05f, 0.1f, 0.72f});
  AddLocalText(c, "Title", Anchor::Center, {0, -140}, {540, 90}, "menuTitle", 64, Color::Bytes(255, 220, 60))
      .GetComponent<Text>()
      ->outline = true;
  AddLocalText(c, "Tagline", Anchor::Center, {0, -78}, {540, 40}, "menuTagline", 26, Color::Bytes(220, 230, 245));
  GameObject& play = AddLocalButton(c, "Play", Anchor::Center, {0, 20}, {320, 84}, "menuPlay", Color::Bytes(30, 160, 70),
                                    Color::White(), 40);
  play.GetComponent<Button>()->onClick.AddListener([] { Scenes::Load("FootballLvl"); });
  play.AddComponent<ButtonShortcut>().submit = true;
  GameObject& quit = AddLocalButton(c, "Quit", Anchor::Center, {0, 124}, {320, 70}, "menuQuit", Color::Bytes(90, 96, 110),
                                    Color::White(), 32);
  quit.GetComponent<Button>()->onClick.AddListener([] { Device::Quit(); });
  AddQuitQuestion(canvas.transform(), menu);
}

}  // namespace pr::scenes
