#include "pitch/MainSong.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/ui/CameraStill.h"
#include "scenes/menu/MenuAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes::menu {

void OnClick(GameObject& button, UIMainMenu& menu, void (UIMainMenu::*handler)()) {
  Ref<UIMainMenu> m = &menu;
  button.GetComponent<Button>()->onClick.AddListener([m, handler] {
    if (UIMainMenu* live = m.get()) (live->*handler)();
  });
}

Camera& AddMenuBackdrop(Scene& scene, UIMainMenu& menu) {
  // Past the top of the stands the view runs below the horizon: haze there, not ground.
  auto& env = scene.CreateObject("Environment").AddComponent<Environment>();
  env.skyGround = env.skyHorizon;
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  sun.AddComponent<Light>().shadowDistance = 90;
  AddPitch(scene, PitchView::Stadium);
  AddGoals(scene);
  AddCornerFlags(scene);
  AddBoards(scene);
  AddStands(scene);
  AddFloodlights(scene);
  AddScoreboard(scene);
  AddFootballers(scene);  // lined up for the match the invader is about to join

  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 50;
  lens.farClipPlane = 600;
  // High over the near corner of the bowl, the whole stadium in view.
  cam.transform().localPosition = {-62, 46, -66};
  cam.transform().LookAt({-2, 0, 6});

  // The tune plays on into the shop; loading the match or a lesson stops it.
  scene.CreateObject("Music").AddComponent<MainSong>().song_prefab = [](Scene& s) -> GameObject& {
    GameObject& music = s.CreateObject("MenuMusic");
    auto& song = music.AddComponent<AudioSource>();
    song.clip = Clips::Get("menu_music");
    song.loop = true;
    song.volume = 0.5f;
    song.playOnAwake = true;
    song.music = true;
    return music;
  };
  auto& click = scene.CreateObject("Click").AddComponent<AudioSource>();
  click.clip = Clips::Get("click");
  menu.audio = &click;
  return lens;
}

}  // namespace pr::scenes::menu

namespace pr::scenes::menu {

void AddStillBackdrop(Transform& canvas, Camera& camera) {
  GameObject& still = widgets::AddImage(canvas, "Backdrop", Anchor::Stretch, {}, {}, Sprite{});
  still.GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
  still.AddComponent<CameraStill>().camera = &camera;
}

}  // namespace pr::scenes::menu
