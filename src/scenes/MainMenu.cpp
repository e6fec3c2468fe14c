// The main menu until the real one exists: the stadium behind a title, a button into the match and
// one to quit.
#include "scenes/Scenes.h"

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {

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
  Transform& c = canvas.transform();
  widgets::AddPanel(c, "Shade", Anchor::Center, {0, -10}, {560, 420}, Color{0.03f, 0.05f, 0.1f, 0.72f});
  GameObject& title = widgets::AddText(c, "Title", Anchor::Center, {0, -140}, {540, 90}, "PITCH RUN", 72,
                                       Color::Bytes(255, 220, 60));
  title.GetComponent<Text>()->outline = true;
  widgets::AddText(c, "Tagline", Anchor::Center, {0, -78}, {540, 40}, "Run the pitch. Dodge the stewards.", 26,
                   Color::Bytes(220, 230, 245));
  GameObject& play = widgets::AddButton(c, "Play", Anchor::Center, {0, 20}, {320, 84}, "PLAY", Color::Bytes(30, 160, 70),
                                        Color::White(), 40);
  play.GetComponent<Button>()->onClick.AddListener([] { Scenes::Load("FootballLvl"); });
  GameObject& quit = widgets::AddButton(c, "Quit", Anchor::Center, {0, 124}, {320, 70}, "QUIT",
                                        Color::Bytes(90, 96, 110), Color::White(), 32);
  quit.GetComponent<Button>()->onClick.AddListener([] { Device::Quit(); });
}

}  // namespace pr::scenes
