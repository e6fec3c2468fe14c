// What dresses the match around the play: the marker over the invader and the light that follows
// him, the big screen in the near corner that turns see-through while he runs behind it, and the
// turning signs on the track.
#include "core/SceneNames.h"
#include "pitch/Billboard.h"
#include "pitch/Cape.h"
#include "pitch/RotateObject.h"
#include "pitch/ScreenAlpha.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

/// A flat arrow pointing down, seen from both sides: its face is the object's x-y plane.
std::shared_ptr<const Mesh> DownArrow() {
  MeshBuilder b;
  const Vec3 corners[] = {{-0.45f, 0.5f, 0}, {0.45f, 0.5f, 0}, {0, -0.3f, 0}};
  for (float side : {-1.0f, 1.0f}) {
    std::uint32_t i[3];
    for (int k = 0; k < 3; ++k) i[k] = b.AddVertex(corners[k], {0, 0, side});
    if (side < 0) {
      b.AddTriangle(i[0], i[1], i[2]);
    } else {
      b.AddTriangle(i[0], i[2], i[1]);
    }
  }
  return b.Build();
}

std::shared_ptr<Material> Glow(Color color, BlendMode blend = BlendMode::Opaque) {
  auto m = Material::Make(color);
  m->unlit = true;
  m->blend = blend;
  return m;
}

/// The arrow over the invader's head, turned to the camera.
void AddPlayerMarker(Scene& scene, Player& player, GameObject& cam) {
  GameObject& marker = scene.CreateObject("PlayerMarker");
  auto& sign = marker.AddComponent<Billboard>();
  sign.cam = &cam;
  sign.player = &player.gameObject();
  GameObject& arrow = Solid(scene, "Arrow", DownArrow(), Glow(Color::Bytes(255, 214, 40)), {0, 0.9f, 0}, {1, 1, 1},
                            &marker.transform());
  arrow.GetComponent<MeshRenderer>()->castShadows = false;
}

/// A pool of light on the grass round the invader, as a television spotlight would keep on him.
void AddSpotlight(Scene& scene, Player& player) {
  GameObject& spot = Solid(scene, "Spotlight", Mesh::Cylinder(), Glow(Color{1, 1, 0.85f, 0.1f}, BlendMode::Additive),
                           player.transform().localPosition, {4.5f, 0.01f, 4.5f});
  auto* light = spot.GetComponent<MeshRenderer>();
  light->castShadows = false;
  light->receiveShadows = false;
  auto& follow = spot.AddComponent<Cape>();
  follow.target = &player.gameObject();
  follow.yOffset = 0.03f;
}

/// The big screen on the track in the near left corner, showing the crowd, and the ground behind
/// it that the camera cannot see through it.
void AddBigScreen(Scene& scene) {
  constexpr Vec3 kAt{-60, 0, -42};
  constexpr float kWidth = 10, kBottom = 1.6f, kTop = 7.6f;
  GameObject& big = scene.CreateObject("BigScreen");
  big.transform().localPosition = kAt;
  Transform* b = &big.transform();
  auto picture = Material::Make(Color::White(), Pattern::Crowd);
  picture->unlit = true;
  picture->SetFloat("CrowdRows", 14);
  picture->SetFloat("CrowdColumns", 34);
  GameObject& screen = Block(scene, "Screen", picture, {0, (kBottom + kTop) / 2, 0}, {kWidth, kTop - kBottom, 0.2f}, b);
  screen.GetComponent<MeshRenderer>()->castShadows = false;
  for (float x : {-kWidth / 2 + 0.6f, kWidth / 2 - 0.6f})
    Block(scene, "Leg", Paint(Color::Bytes(60, 62, 70)), {x, kBottom / 2, 0.3f}, {0.25f, kBottom, 0.25f}, b);
  // From the match camera, high behind the invader, the screen hides the ground up to about 11 m
  // beyond it.
  GameObject& behind = scene.CreateObject("BehindScreen", b);
  auto& volume = behind.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kWidth, 3, 11};
  volume.center = {0, 1.5f, 6};
  behind.AddComponent<ScreenAlpha>().screen = &screen;
}

/// Three-sided sponsor signs turning slowly on the track behind the goals.
void AddTurningSigns(Scene& scene) {
  const Color colours[] = {Color::Bytes(250, 200, 30), Color::Bytes(40, 170, 230)};
  int i = 0;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      GameObject& sign = Solid(scene, "TurningSign", Mesh::Cylinder(3), Paint(colours[i++ % 2]),
                               {x * (kHalfLength + 9), 1.6f, z * 22}, {1.6f, 1.6f, 1.6f});
      sign.AddComponent<RotateObject>().rotate_speed = x * 24;
    }
}

}  // namespace

void AddScenery(Scene& scene, Player& player, CameraMove& follow) {
  AddPlayerMarker(scene, player, follow.gameObject());
  AddSpotlight(scene, player);
  AddBigScreen(scene);
  AddTurningSigns(scene);
}

}  // namespace pr::scenes
