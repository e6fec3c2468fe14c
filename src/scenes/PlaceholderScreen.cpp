/*
 * Fills a scene with a lit pitch, a camera and a canvas whose centred panel shows two texts looked
 * up by key. AddPlaceholderScreen returns the panel's transform, and the caller passes it to
 * AddPlaceholderButton for each button it wants.
 */
#include "scenes/PlaceholderScreen.h"

#include "core/ButtonShortcut.h"
#include "core/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "scenes/SceneTexts.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {

Transform& AddPlaceholderScreen(Scene& scene, std::string_view titleKey, std::string_view lineKey) {
  scene.CreateObject("Environment").AddComponent<Environment>();
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  sun.AddComponent<Light>().shadowDistance = 60;
  AddPitch(scene);
  AddGoals(scene);
  AddCornerFlags(scene);
  AddBoards(scene);

  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 50;
  lens.farClipPlane = 400;
  // From behind one goal, down the length of the pitch.
  cam.transform().localPosition = {0, 14, -64};
  // The position is set first because the direction is worked out from where the camera stands: 54
  // units ahead and 14 down, a tilt of about 15 degrees.
  cam.transform().LookAt({0, 0, -10});

  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  GameObject& panel = widgets::AddPanel(canvas.transform(), "Panel", Anchor::Center, {}, {760, 460},
                                        Color{0.03f, 0.05f, 0.1f, 0.82f});
  Transform& p = panel.transform();
  AddLocalText(p, "Title", Anchor::Top, {0, 26}, {720, 64}, titleKey, 44, Color::Bytes(255, 220, 60))
      .GetComponent<Text>()
      ->outline = true;
  AddLocalText(p, "Line", Anchor::Top, {0, 104}, {680, 130}, lineKey, 28, Color::Bytes(225, 232, 245));
  return p;
}

// offset moves the button sideways from the panel's middle. Buttons are 300 wide, so two of them
// at -170 and 170 keep 40 units between them.
GameObject& AddPlaceholderButton(Transform& panel, const char* name, std::string_view key, float offset, Color color,
                                 bool submit, bool back) {
  GameObject& button = AddLocalButton(panel, name, Anchor::Bottom, {offset, -66}, {300, 72}, key, color, Color::White(), 30);
  auto& keys = button.AddComponent<ButtonShortcut>();
  // The keys' focus starts on the button Enter presses, so the two never disagree.
  button.GetComponent<Button>()->preferredFocus = submit;
  keys.submit = submit;
  keys.back = back;
  return button;
}

}  // namespace pr::scenes
