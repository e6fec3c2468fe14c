// The match camera: it follows the invader from high behind, keeps its view wide enough and
// carries the listener.
#include "meta/AccessSettings.h"
#include "platform/audio/AudioSource.h"
#include "core/SceneNames.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/ViewWidth.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

CameraMove& AddMatchCamera(Scene& scene, Player& player) {
  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 36;
  lens.nearClipPlane = 0.3f;
  lens.farClipPlane = 500;
  cam.AddComponent<AudioListener>();
  cam.AddComponent<ViewWidth>();
  auto& follow = cam.AddComponent<CameraMove>();
  follow.target = &player.gameObject();
  follow.xOffset = 0;
  // 36 up and 52 back puts him about 35° below the horizontal. The 29° tilt below therefore aims
  // some 6° over him, leaving more of the view for the pitch ahead.
  follow.yOffset = 36;
  follow.zOffset = -52;
  follow.zoomWait = 1;
  // Read once, as the scene is built.
  follow.sway = !AccessSettings::CalmEffects();
  // Starts at the follow offset, so the offsets must be set first: from his start at z = -18 the
  // camera stands at (0, 36, -70).
  cam.transform().localPosition =
      player.transform().localPosition + Vec3{follow.xOffset, follow.yOffset, follow.zOffset};
  cam.transform().SetLocalEulerAngles({29, 0, 0});
  return follow;
}

}  // namespace pr::scenes
